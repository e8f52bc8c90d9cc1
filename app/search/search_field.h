// The search field: as the user types, it looks the text up in every school and territory of the
// country and shows the best hits in a list under it (search_hit_list.h). Up and Down choose a
// hit, Enter or a click shows it, Escape closes the list; the menu key or a right click on a hit,
// and Ctrl+D and Ctrl+R, offer what the grids' rows offer (comparison, ranking). The index is built
// when the user first types, not before.
#pragma once

#include <QLineEdit>
#include <functional>

#include "app/search/search_hit_list.h"
#include "app/search/search_index.h"

class QMenu;

namespace kord {

class TSearchField : public QLineEdit {
public:
    explicit TSearchField(QWidget* parent = nullptr);

    // --- what the window gives the field ----------------------------------------------------
    // The index, made on the first call.
    std::function<const TSearchIndex&()> Index;
    // The line under a hit's name: what it is and where it lies.
    std::function<QString(const TSearchEntry&)> Details;
    // Showing a hit; adding it to the comparison; opening a ranking of it (its territory).
    std::function<void(const TSearchEntry&)> OnShow;
    std::function<void(const TSearchEntry&)> OnPin;
    std::function<void(const TSearchEntry&)> OnRank;
    // The caption of the ranking command for a hit.
    std::function<QString(const TSearchEntry&)> RankCaption;

    // Selects the field's text and gives it the keyboard, as Ctrl+F does, with the hits of the
    // text looked up again.
    void StartSearch();
    // Lets go of the hits listed, whose entries belong to an index that is about to go.
    void ForgetHits();
    TSearchHitList& HitList() { return hits_; }
    const TSearchHitList& HitList() const { return hits_; }
    // The hit of the list's current row, if the list shows one.
    const TSearchEntry* CurrentEntry() const;
    // What the menu of a hit offers (the commands are run on `entry`).
    void FillHitMenu(QMenu& menu, const TSearchEntry& entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Search(const QString& text);
    void ShowHit(int row);
    void ShowHitMenu(int row, QPoint globalAt);
    void CloseList();

    TSearchHitList hits_;
};

}  // namespace kord
