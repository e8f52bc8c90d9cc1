// The field chooser: a small window beside the grid that lists the columns removed from the view
// (never those hidden from customization, such as record keys). Dragging one onto the header row
// shows it again where it is dropped; double-clicking it shows it where it stood.
#pragma once

class QWidget;

namespace kord {

class TcxGridTableView;

// Opens the view's field chooser, or raises it when it is open already; the window.
QWidget& ShowFieldChooser(TcxGridTableView& view);

}  // namespace kord
