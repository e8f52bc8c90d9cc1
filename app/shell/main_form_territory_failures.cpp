// A territory whose grids cannot be re-attached. The focus handler runs from the tree's mouse,
// key and search events, and from the window's commands: a failure there must not reach the
// event loop, which would end the program. The window goes back to the territory it showed
// before, its grids attached as they were, and says so in the error dialog, with the cursor the
// normal one; callers that drive the window themselves (FocusTerritory) get the failure raised.
#include <exception>

#include "app/shell/main_form.h"
#include "app/texts/shell_texts.h"
#include "data/data_module.h"
#include "dialogs/message_dialog.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

// Sets a flag for the lifetime of the scope and puts its earlier value back.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), earlier_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = earlier_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool earlier_;
};

constexpr int kNameColumn = 2;  // TerName, after the hidden ID and ParentID

}  // namespace

void TMainForm::FocusedNodeChanged(TcxDBTreeList& sender, TcxTreeListNode* previous,
                                   TcxTreeListNode* focused) {
    try {
        tlRegionsFocusedNodeChanged(sender, previous, focused);
    } catch (const std::exception&) {
        // Going back failed too: the window shows no territory's rows rather than half of one's.
        if (goingBack_) {
            TerLevel = 0;
            SwitchDataSources();
            return;
        }
        BackToTerritory(previous);
        if (raiseTerritoryFailures_) throw;
        const QString name =
            focused != nullptr ? ToQString(focused->Texts(kNameColumn)) : QString();
        ShowError(UiText(ssTerritoryNotShown).arg(name), this);
    }
}

void TMainForm::BackToTerritory(TcxTreeListNode* previous) {
    const ScopedFlag goingBack(goingBack_);
    if (previous != nullptr) {
        tlRegions.SetFocusedNode(previous);
    } else {
        TerLevel = 0;
        SwitchDataSources();
    }
}

bool TMainForm::FocusTerritory(std::string_view id) {
    const ScopedFlag raising(raiseTerritoryFailures_);
    return ShowTerritory(id);
}

}  // namespace kord
