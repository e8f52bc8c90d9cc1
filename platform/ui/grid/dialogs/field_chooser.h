// The field chooser: a small window beside the grid that lists the columns a user may show or
// hide, each with a check box.
#pragma once

namespace kord {

class TcxGridTableView;

// Opens the view's field chooser, or raises it when it is open already.
void ShowFieldChooser(TcxGridTableView& view);

}  // namespace kord
