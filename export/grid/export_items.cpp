/*
 * Creates the block that holds an item's text and value only when one of them is first needed.
 */
#include "export/grid/export_items.h"

#include <utility>

namespace kord {

const std::string TcxExportVisualItem::kNoText;
const Variant TcxExportVisualItem::kNoValue;

TcxExportVisualItem::Content& TcxExportVisualItem::OwnContent() {
    if (!content_) content_ = std::make_unique<Content>();
    return *content_;
}

void TcxExportVisualItem::SetText(std::string text) {
    // An existing block still takes an empty text, so that it replaces the old one.
    if (text.empty() && !content_) return;
    OwnContent().text = std::move(text);
}

void TcxExportVisualItem::SetCellValue(Variant value) {
    OwnContent().value = std::move(value);
}

}  // namespace kord
