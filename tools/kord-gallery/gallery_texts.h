// The Ukrainian texts the viewer's grids show, registered the way the viewer registers them at
// start, so that the gallery looks like the program.
#pragma once

namespace kord::gallery {

void LocalizeGalleryTexts();

}  // namespace kord::gallery
