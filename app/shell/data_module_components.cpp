#include "app/shell/data_module_components.h"

#include "app/shell/pictures.h"
#include "data/data_module.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/shell/image_list.h"

namespace kord {

namespace {

constexpr int kPictureSize = 16;

}  // namespace

TDataModuleComponents FillDataModuleComponents(TDataM& dataM) {
    if (dataM.IL.Get<TImageList>() == nullptr)
        AddToolbarPictures(dataM.IL.Emplace<TImageList>(kPictureSize, kPictureSize));
    TcxStyleRepository* repository = dataM.SR.Get<TcxStyleRepository>();
    if (repository == nullptr) {
        TcxStyleRepository& created = dataM.SR.Emplace<TcxStyleRepository>();
        return {*dataM.IL.Get<TImageList>(), created, CreateGridStyles(created)};
    }
    const auto style = [&](const char* name) { return repository->FindStyle(name); };
    return {*dataM.IL.Get<TImageList>(), *repository,
            TGridStyles{style("sEven"), style("sOdd"), style("sSelect"), style("sIncSearch"),
                        style("sHeaderGrid"), style("sTextBold")}};
}

}  // namespace kord
