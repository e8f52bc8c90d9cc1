/*
 * Wraps Qt actions so that a trigger from a button or short-cut ends in the handler held in
 * OnExecute. The list owns its actions on the heap, so references it hands out stay valid as more
 * are created.
 */
#include "platform/ui/shell/action_list.h"

#include <QWidget>

#include "platform/ui/shell/image_list.h"

namespace kord {

TAction::TAction(TActionList& list, std::string name) : list_(list), name_(std::move(name)) {
    action_.setObjectName(QString::fromStdString(name_));
    action_.setShortcutContext(Qt::WindowShortcut);
    QObject::connect(&action_, &QAction::triggered, [this] { Execute(); });
}

void TAction::SetImageIndex(int index) {
    imageIndex_ = index;
    action_.setIcon(list_.Images() != nullptr ? list_.Images()->Icon(index) : QIcon());
}

bool TAction::Execute() {
    if (!OnExecute) return false;
    OnExecute(*this);
    return true;
}

TAction& TActionList::CreateAction(std::string name) {
    actions_.push_back(std::make_unique<TAction>(*this, std::move(name)));
    return *actions_.back();
}

TAction* TActionList::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->Name() == name) return action.get();
    }
    return nullptr;
}

void TActionList::SetImages(const TImageList* images) {
    images_ = images;
    // Setting the same index again makes each action fetch its icon from the new list; a null list
    // clears the icons.
    for (const auto& action : actions_) action->SetImageIndex(action->ImageIndex());
}

void TActionList::AddTo(QWidget& window) {
    // Covers the actions that exist now; one created later needs another call.
    for (const auto& action : actions_) window.addAction(&action->QtAction());
}

}  // namespace kord
