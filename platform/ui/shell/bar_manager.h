// The bar manager and its toolbars: bars docked at the top of a main window, each alone in its row,
// that the user cannot close, float, move or customize, with buttons that show an action's picture
// and, if asked, its caption. Drawn in the Office 2003 look: a soft blue gradient, buttons that
// light up orange under the pointer.
#pragma once

#include <QString>
#include <QToolBar>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMainWindow;
class QToolButton;

namespace kord {

class TAction;

enum class TdxBarPaintStyle : uint8_t {
    psStandard,      // the picture alone when the action has one
    psCaptionGlyph,  // picture and caption
};

struct TdxBarItemPlacement {
    bool BeginGroup = false;  // a separator before the item
    bool AlignRight = false;  // at the right end of the bar
};

class TdxBar : public QToolBar {
public:
    TdxBar(std::string name, const QString& caption, QWidget* parent = nullptr);

    const std::string& Name() const { return name_; }
    QString Caption() const { return windowTitle(); }

    QToolButton& AddButton(std::string name, TAction& action, TdxBarPaintStyle paintStyle,
                           TdxBarItemPlacement placement = {});
    QToolButton* FindButton(std::string_view name) const;

private:
    std::string name_;
    std::vector<QToolButton*> buttons_;  // children of the bar
};

class TdxBarManager {
public:
    explicit TdxBarManager(QMainWindow& window) : window_(window) {}
    TdxBarManager(const TdxBarManager&) = delete;
    TdxBarManager& operator=(const TdxBarManager&) = delete;

    // A bar docked at the top of the window in a row of its own, `height` pixels high.
    TdxBar& AddBar(std::string name, const QString& caption, int height);

private:
    QMainWindow& window_;
    bool hasBars_ = false;  // a bar added after the first starts a row of its own
};

}  // namespace kord
