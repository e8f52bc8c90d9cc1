/*
 * Passes a data set's events on to the links of data-aware views and keeps each link's active flag
 * in step. A source registers itself in its data set's list and holds plain pointers to its links,
 * which take themselves off the list when destroyed. An event enters through NotifyLinks, goes to
 * the links' DataEvent, which turns it into a virtual call, and then to the source's own
 * callbacks. Changing the data set, the enabled flag or a link's source recomputes active_, which
 * gates every such virtual call except those for a state change.
 */
#include "platform/db/data_source.h"

#include <algorithm>

namespace kord {

TDataSource::~TDataSource() {
    SetDataSet(nullptr);
    // Each SetDataSource(nullptr) erases that link from links_, so the loop walks a copy.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_ != nullptr) {
        auto& sources = dataSet_->dataSources_;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
    }
    dataSet_ = dataSet;
    if (dataSet_ != nullptr) dataSet_->dataSources_.push_back(this);
    LinksActiveMayHaveChanged();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    LinksActiveMayHaveChanged();
}

TDataSetState TDataSource::State() const {
    return (dataSet_ != nullptr && enabled_) ? dataSet_->State() : TDataSetState::dsInactive;
}

void TDataSource::LinksActiveMayHaveChanged() {
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->UpdateActive();
}

void TDataSource::NotifyLinks(TDataEvent event, intptr_t info) {
    if (!enabled_) return;
    // Links hear of the event before the source's callbacks do. Indexing stays valid if a link's
    // reaction makes links_ grow.
    for (size_t i = 0; i < links_.size(); ++i) links_[i]->DataEvent(event, info);
    switch (event) {
        case TDataEvent::deFieldChange:
        case TDataEvent::deRecordChange:
            if (OnDataChange) OnDataChange(*this, reinterpret_cast<TField*>(info));
            break;
        case TDataEvent::deDataSetChange:
        case TDataEvent::deDataSetScroll:
        case TDataEvent::deLayoutChange:
            if (OnDataChange) OnDataChange(*this, nullptr);
            break;
        case TDataEvent::deUpdateState:
            if (OnStateChange) OnStateChange(*this);
            break;
        default:
            break;
    }
}

void TDataSource::AddLink(TDataLink* link) {
    links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

TDataLink::~TDataLink() {
    // Not SetDataSource(nullptr): that would call ActiveChanged, and a derived override can no
    // longer be reached from this destructor.
    if (dataSource_ != nullptr) dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    if (dataSource_ != nullptr) dataSource_->RemoveLink(this);
    dataSource_ = source;
    if (dataSource_ != nullptr) dataSource_->AddLink(this);
    UpdateActive();
}

void TDataLink::UpdateActive() {
    const bool active = dataSource_ != nullptr && dataSource_->Enabled() && DataSet() != nullptr &&
                        DataSet()->Active();
    if (active == active_) return;
    active_ = active;
    ActiveChanged();
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info) {
    switch (event) {
        case TDataEvent::deUpdateState:
            // When the data set opens, active_ is still false while Active() is true, so the link
            // becomes active. From browse to edit both are true, and the link gets EditingChanged
            // instead.
            if (active_ != (DataSet() != nullptr && DataSet()->Active())) {
                UpdateActive();
            } else {
                EditingChanged();
            }
            break;
        case TDataEvent::deFieldChange:
        case TDataEvent::deRecordChange:
            if (active_) RecordChanged(reinterpret_cast<TField*>(info));
            break;
        case TDataEvent::deDataSetChange:
            if (active_) DataSetChanged();
            break;
        case TDataEvent::deDataSetScroll:
            if (active_) DataSetScrolled(static_cast<int>(info));
            break;
        case TDataEvent::deLayoutChange:
            if (active_) LayoutChanged();
            break;
        case TDataEvent::deUpdateRecord:
            if (active_) UpdateData();
            break;
        case TDataEvent::deCheckBrowseMode:
            if (active_) CheckBrowseMode();
            break;
        case TDataEvent::deFocusControl:
            if (active_) FocusControl(reinterpret_cast<TField*>(info));
            break;
    }
}

}  // namespace kord
