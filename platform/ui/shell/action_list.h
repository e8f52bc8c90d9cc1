// Commands with a caption, a hint, a picture of the list's images and a short-cut, run by the
// controls that show them (toolbar buttons) or by their short-cut anywhere in the window whose
// actions they are added to.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace kord {

class TActionList;
class TImageList;

class TAction {
public:
    using ExecuteEvent = std::function<void(TAction& sender)>;

    TAction(TActionList& list, std::string name);
    TAction(const TAction&) = delete;
    TAction& operator=(const TAction&) = delete;

    const std::string& Name() const { return name_; }
    QString Caption() const { return action_.text(); }
    void SetCaption(const QString& caption) { action_.setText(caption); }
    QString Hint() const { return action_.toolTip(); }
    void SetHint(const QString& hint) { action_.setToolTip(hint); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    QKeySequence ShortCut() const { return action_.shortcut(); }
    void SetShortCut(const QKeySequence& shortCut) { action_.setShortcut(shortCut); }

    ExecuteEvent OnExecute;
    // Runs OnExecute; false when the action has no handler.
    bool Execute();

    // The Qt action that buttons show and windows listen to for the short-cut.
    QAction& QtAction() { return action_; }

private:
    TActionList& list_;
    std::string name_;
    int imageIndex_ = -1;
    QAction action_;
};

class TActionList {
public:
    TActionList() = default;
    TActionList(const TActionList&) = delete;
    TActionList& operator=(const TActionList&) = delete;

    TAction& CreateAction(std::string name);
    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TAction& Actions(int index) const { return *actions_.at(static_cast<size_t>(index)); }
    TAction* FindAction(std::string_view name) const;

    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images);
    // Makes every action's short-cut work while `window` is active.
    void AddTo(QWidget& window);

private:
    std::vector<std::unique_ptr<TAction>> actions_;
    const TImageList* images_ = nullptr;
};

}  // namespace kord
