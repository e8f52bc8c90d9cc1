#include "app/search/search_field.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

#include "app/texts/feature_texts.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

// The most hits a keystroke lists: enough to scroll through, few enough to read.
constexpr size_t kMostHits = 100;
constexpr int kFieldWidth = 300;

// The apostrophes of the code page stand in for those it has not (ʼ), so that every form of
// the apostrophe reaches the index as one it drops.
std::string QueryOf(const QString& text) {
    QString query = text;
    query.replace(QChar(0x02BC), QLatin1Char('\''));
    query.replace(QChar(0x00B4), QLatin1Char('\''));
    return ToAnsi(query);
}

}  // namespace

TSearchField::TSearchField(QWidget* parent) : QLineEdit(parent), hits_(parent) {
    setObjectName(QStringLiteral("edSearch"));
    setPlaceholderText(UiText(sfSearchPlaceholder));
    // A screen reader names the field by what the placeholder says, which it does not read.
    setAccessibleName(UiText(sfSearchPlaceholder));
    setToolTip(UiText(sfSearchHint));
    setClearButtonEnabled(true);
    // The clear button is the field's only tool button; Qt leaves it without a name.
    if (auto* clear = findChild<QToolButton*>()) clear->setAccessibleName(UiText(sfSearchClear));
    setFixedWidth(kFieldWidth);
    QObject::connect(this, &QLineEdit::textEdited, this,
                     [this](const QString& text) { Search(text); });
    hits_.OnActivate = [this](int row) { ShowHit(row); };
    hits_.OnMenu = [this](int row, QPoint at) { ShowHitMenu(row, at); };
}

void TSearchField::StartSearch() {
    setFocus(Qt::ShortcutFocusReason);
    selectAll();
    // Looked up anew, not the last list shown again: the window may show other tables by now.
    if (!text().trimmed().isEmpty()) Search(text());
}

void TSearchField::ForgetHits() {
    CloseList();
    hits_.SetResult({}, {});
}

void TSearchField::Search(const QString& text) {
    if (!Index || text.trimmed().isEmpty()) {
        CloseList();
        return;
    }
    // The list floats over the window that shows the field.
    if (hits_.parentWidget() != window()) hits_.setParent(window());
    TSearchResult result = Index().Find(QueryOf(text), kMostHits);
    std::vector<QString> details;
    details.reserve(result.hits.size());
    for (const TSearchHit& hit : result.hits)
        details.push_back(Details ? Details(*hit.entry) : QString());
    hits_.SetResult(std::move(result), std::move(details));
    hits_.PlaceUnder(*this);
}

const TSearchEntry* TSearchField::CurrentEntry() const {
    const TSearchHit* hit = hits_.isVisible() ? hits_.CurrentHit() : nullptr;
    return hit != nullptr ? hit->entry : nullptr;
}

void TSearchField::CloseList() {
    hits_.hide();
}

void TSearchField::ShowHit(int row) {
    hits_.SetCurrent(row);
    const TSearchHit* hit = hits_.CurrentHit();
    if (hit == nullptr) return;
    const TSearchEntry& entry = *hit->entry;
    CloseList();
    if (OnShow) OnShow(entry);
}

void TSearchField::FillHitMenu(QMenu& menu, const TSearchEntry& entry) {
    const TSearchEntry* shown = &entry;
    QAction* show = menu.addAction(UiText(sfSearchGoTo), this, [this, shown] {
        CloseList();
        if (OnShow) OnShow(*shown);
    });
    menu.setDefaultAction(show);
    if (OnPin) {
        QAction* pin = menu.addAction(UiText(sfPinRow), this, [this, shown] { OnPin(*shown); });
        pin->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    }
    if (OnRank && RankCaption) {
        QAction* rank = menu.addAction(RankCaption(entry), this, [this, shown] {
            CloseList();
            OnRank(*shown);
        });
        rank->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    }
}

void TSearchField::ShowHitMenu(int row, QPoint globalAt) {
    hits_.SetCurrent(row);
    const TSearchHit* hit = hits_.CurrentHit();
    if (hit == nullptr) return;
    QMenu menu(this);
    FillHitMenu(menu, *hit->entry);
    menu.exec(globalAt);
}

bool TSearchField::event(QEvent* event) {
    // Ctrl+D and Ctrl+R act on the current hit while the list shows one, before the window's
    // commands of the same keys (which act on the grid's row) see them.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool onHit = CurrentEntry() != nullptr && key->modifiers() == Qt::ControlModifier &&
                           (key->key() == Qt::Key_D || key->key() == Qt::Key_R);
        if (onHit) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TSearchField::keyPressEvent(QKeyEvent* event) {
    const bool listed = hits_.isVisible() && hits_.Count() > 0;
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            if (!hits_.isVisible()) {
                Search(text());
                return;
            }
            const int step =
                event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp ? 10 : 1;
            const bool down = event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown;
            hits_.SetCurrent(hits_.Current() + (down ? step : -step));
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!hits_.isVisible()) Search(text());
            if (hits_.Count() > 0) ShowHit(std::max(0, hits_.Current()));
            return;
        case Qt::Key_Escape:
            if (hits_.isVisible()) {
                CloseList();
                return;
            }
            break;
        case Qt::Key_Menu:
            if (listed) {
                ShowHitMenu(hits_.Current(),
                            hits_.mapToGlobal(hits_.RowRect(hits_.Current()).bottomLeft()));
                return;
            }
            break;
        case Qt::Key_D:
        case Qt::Key_R:
            if (listed && event->modifiers() == Qt::ControlModifier) {
                const TSearchEntry& entry = *hits_.CurrentHit()->entry;
                if (event->key() == Qt::Key_D && OnPin) OnPin(entry);
                if (event->key() == Qt::Key_R && OnRank) {
                    CloseList();
                    OnRank(entry);
                }
                return;
            }
            break;
        default:
            break;
    }
    QLineEdit::keyPressEvent(event);
}

void TSearchField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu of a hit takes the keyboard for a moment; the list stays for it.
    if (event->reason() != Qt::PopupFocusReason) CloseList();
}

}  // namespace kord
