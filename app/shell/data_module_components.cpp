/*
 * Fills the data module's two interface slots on first use and hands back the grid styles. Image
 * list and style repository are checked separately, so either may already be present.
 */
#include "app/shell/data_module_components.h"

#include "app/shell/pictures.h"
#include "data/data_module.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/shell/image_list.h"

namespace kord {

namespace {

constexpr int kPictureSize = 16;

}  // namespace

TGridStyles FillDataModuleComponents(TDataM& dataM) {
    if (dataM.IL.Get<TImageList>() == nullptr)
        AddToolbarPictures(dataM.IL.Emplace<TImageList>(kPictureSize, kPictureSize));
    // An existing repository is searched for its styles, not filled again, so a second window over
    // the same module shares them.
    if (const TcxStyleRepository* repository = dataM.SR.Get<TcxStyleRepository>())
        return FindGridStyles(*repository);
    return CreateGridStyles(dataM.SR.Emplace<TcxStyleRepository>());
}

}  // namespace kord
