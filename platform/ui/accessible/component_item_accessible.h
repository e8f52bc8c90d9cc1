// What the accessible items of a painted component have in common (a grid's cells, a tree's
// nodes): no widget stands for them, they have no children of their own, their parent is their
// component's interface, and screen readers cannot change their text. The component is held
// weakly: a reader may still hold an item after the component is gone.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kord {

template <class Component>
class TComponentItemAccessible : public QAccessibleInterface {
public:
    explicit TComponentItemAccessible(Component& component) : component_(&component) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return component_ != nullptr ? component_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return component_ != nullptr ? QAccessible::queryAccessibleInterface(component_.data())
                                     : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // The component, or none once it is gone.
    Component* Owner() const { return component_.data(); }

private:
    QPointer<Component> component_;
};

}  // namespace kord
