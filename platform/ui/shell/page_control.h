// A page control: a row of tabs over a stack of pages, one page shown at a time. The ultra-flat
// look draws flat tabs with thin lines, the active tab joined to the page below it; tabs that do
// not fit scroll with arrow buttons.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/common/look_and_feel.h"

class QStackedWidget;
class QTabBar;

namespace kord {

class TcxPageControl;

class TcxTabSheet : public QWidget {
public:
    TcxTabSheet(TcxPageControl& control, std::string name, const QString& caption);

    const std::string& Name() const { return name_; }
    QString Caption() const { return caption_; }
    int PageIndex() const;

private:
    TcxPageControl& control_;
    std::string name_;
    QString caption_;
};

class TcxPageControl : public QWidget {
public:
    explicit TcxPageControl(QWidget* parent = nullptr);

    // A new last page, owned by the control.
    TcxTabSheet& AddPage(std::string name, const QString& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TcxTabSheet& Pages(int index) const { return *pages_.at(static_cast<size_t>(index)); }

    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TcxTabSheet* ActivePage() const;

    const TcxLookAndFeel& LookAndFeel() const { return lookAndFeel_; }
    void SetLookAndFeel(TcxLookAndFeel lookAndFeel);
    int TabStyle() const { return tabStyle_; }
    void SetTabStyle(int style) { tabStyle_ = style; }

    // Raised after another page became active.
    std::function<void(TcxPageControl& sender)> OnChange;

    // The tab of a page in the control's coordinates, for clicks and tests.
    QRect TabRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class TabBar;
    friend class TabBar;

    TabBar* tabs_;
    QStackedWidget* stack_;
    std::vector<TcxTabSheet*> pages_;  // children of the stack
    TcxLookAndFeel lookAndFeel_{TcxLookAndFeelKind::lfUltraFlat, false};
    int tabStyle_ = 0;
};

}  // namespace kord
