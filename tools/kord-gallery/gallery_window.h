// The gallery: the viewer's main window over the embedded tables, set up in named states that
// show the grid and tree components at work (a territory focused, a grid grouped or filtered, an
// incremental search, a header menu, the custom filter dialog, the footer menu, a filter list,
// the filter builder, the field chooser, a column dragged into the group-by box).
#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_form.h"

namespace kord::gallery {

class GalleryWindow {
public:
    explicit GalleryWindow(TDataM& dataM) : form_(dataM) {}

    TMainForm& Window() { return form_; }
    static const std::vector<std::string>& StateNames();
    // Sets up a state by name; false for an unknown name.
    bool ApplyState(const std::string& name, QSize size = QSize(1200, 700));
    // A picture of what the state shows: the window, or the popup or dialog it opens.
    QPixmap Picture();

private:
    // Focuses the territory of that name (UTF-8), as a click on its node does.
    void FocusTerritory(const char* utf8Name);
    // The states of the grid's interaction: menus, lists, dialogs and drags
    // (gallery_interaction.cpp).
    bool ApplyInteractionState(const std::string& name);
    // The states of the search, the chart, the comparison and the ranking, whose windows take
    // `size` (gallery_features.cpp).
    bool ApplyFeatureState(const std::string& name, QSize size);

    TMainForm form_;
    QWidget* pictured_ = nullptr;  // a popup or dialog of the state, owned by popup_
    QWidget* window_ = nullptr;    // a window of the state, pictured at the size it has
    std::unique_ptr<QWidget> popup_;
    // A window drawn over the picture of the main window at a point of it (a popup, the field
    // chooser).
    QWidget* overlay_ = nullptr;
    QPoint overlayAt_;
};

}  // namespace kord::gallery
