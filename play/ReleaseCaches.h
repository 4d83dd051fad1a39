// releaseCaches: reclaims picture memory on screen changes. Purges the animation cache, then
// drops the sprite frames and the textures that nothing uses any more. Because the old scene
// is still alive when this runs, only what neither scene uses goes.
#pragma once

void releaseCaches();
