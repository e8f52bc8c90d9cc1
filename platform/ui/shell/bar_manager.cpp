#include "platform/ui/shell/bar_manager.h"

#include <QMainWindow>
#include <QSizePolicy>
#include <QToolButton>

#include "platform/core/texts/shell_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/shell/action_list.h"

namespace kord {

namespace {

// The Office 2003 bar: a light-to-mid blue gradient; a button under the pointer turns pale orange
// with a navy frame, a pressed one deeper orange.
constexpr const char* kOffice2003BarStyle =
    "QToolBar { border: none; spacing: 2px; padding: 1px 4px;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
    "    stop:0 #e3effe, stop:0.5 #cbe0fb, stop:1 #9ebfec); }"
    "QToolBar::separator { width: 2px; margin: 4px 3px;"
    "  background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
    "    stop:0 #6a8ccb, stop:0.5 #6a8ccb, stop:0.51 #ffffff, stop:1 #ffffff); }"
    "QToolButton { border: 1px solid transparent; border-radius: 0px; padding: 2px 4px;"
    "  color: #000000; }"
    "QToolButton:hover { border-color: #000080;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffbe6, stop:1 #ffd796); }"
    "QToolButton:pressed { border-color: #000080;"
    "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fecc82, stop:1 #fe9e52); }";

}  // namespace

TdxBar::TdxBar(std::string name, const QString& caption, QWidget* parent)
    : QToolBar(caption, parent), name_(std::move(name)) {
    setObjectName(QString::fromStdString(name_));
    setMovable(false);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    // Neither the bar nor its window offers the menu that would hide it.
    setContextMenuPolicy(Qt::PreventContextMenu);
    toggleViewAction()->setVisible(false);
    setIconSize(QSize(16, 16));
    setStyleSheet(QString::fromLatin1(kOffice2003BarStyle));
    // The bar's own button for the commands it has no room for carries no text of its own, and a
    // screen reader would announce it as an unnamed check box.
    if (auto* extension = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        extension->setAccessibleName(UiText(scxBarExtensionButton));
}

QToolButton& TdxBar::AddButton(std::string name, TAction& action, TdxBarPaintStyle paintStyle,
                               TdxBarItemPlacement placement) {
    if (placement.BeginGroup) addSeparator();
    if (placement.AlignRight) {
        auto* spring = new QWidget(this);
        spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        spring->setAttribute(Qt::WA_TransparentForMouseEvents);
        addWidget(spring);
    }
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromStdString(name));
    button->setDefaultAction(&action.QtAction());
    button->setToolButtonStyle(paintStyle == TdxBarPaintStyle::psCaptionGlyph
                                   ? Qt::ToolButtonTextBesideIcon
                                   : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // A button that shows its picture only is named for screen readers by its hint.
    if (action.Caption().isEmpty()) button->setAccessibleName(action.Hint());
    addWidget(button);
    buttons_.push_back(button);
    return *button;
}

QToolButton* TdxBar::FindButton(std::string_view name) const {
    for (QToolButton* button : buttons_) {
        // Among buttons of the same name the one added first is found.
        if (button->objectName().toStdString() == name) return button;
    }
    return nullptr;
}

TdxBar& TdxBarManager::AddBar(std::string name, const QString& caption, int height) {
    auto* bar = new TdxBar(std::move(name), caption, &window_);
    bar->setFixedHeight(height);
    // The break must come before the bar, which then opens the new row; the first bar needs none.
    if (hasBars_) window_.addToolBarBreak(Qt::TopToolBarArea);
    window_.addToolBar(Qt::TopToolBarArea, bar);
    hasBars_ = true;
    return *bar;
}

}  // namespace kord
