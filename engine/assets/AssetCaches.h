// clearAssetCaches: forget every loaded asset at once, for a host shutting a session down or a
// test starting clean. Drains the pool (so that nodes freed by the caller let go of their
// frames first), purges the animations, drops every sprite frame, texture, font and sound
// (stopping what plays), and drains again. Unlike the purge on screen changes, it drops what is
// still in use too: the caller must hold no sprites or labels any more.
#pragma once

namespace eng {

void clearAssetCaches();

} // namespace eng
