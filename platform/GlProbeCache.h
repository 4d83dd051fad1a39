// GlProbeCache: the answer of the GL probe (what GL runs on, asked in a child process) kept
// between starts, so that a start on a known machine skips the child.
//
// The answer is kept in the XDG cache folder ($XDG_CACHE_HOME, else ~/.cache), in
// tam-adventure/gl-probe: four short lines, the last a checksum of the others. It holds for
// one fingerprint of the machine's GL, taken without loading GL: the display server (its
// socket, which a new server makes anew), the kernel, the GPU's kernel drivers, the GL
// libraries' sizes and dates and the variables that steer them. A copy that is damaged,
// too long, or made for another fingerprint is ignored: the probe runs again and the copy is
// replaced (whole, by a rename). Failing to write it only costs the next start the probe.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// What GL runs on as the probe says it: the GL renderer string, "" for no GL; nullopt when
// the probe could not tell.
using GlProbe = std::function<std::optional<std::string>()>;

// The cached answer for `fingerprint`, else `probe`'s, which is then written to `path` (if it
// told). An empty `path` only probes.
std::optional<std::string> cachedGlProbe(const std::string& path, const std::string& fingerprint,
                                         const GlProbe& probe);
// The same with this machine's fingerprint and cache file.
std::optional<std::string> cachedGlProbe(const GlProbe& probe);

// This machine's GL fingerprint, as text.
std::string glFingerprint();
// $XDG_CACHE_HOME/tam-adventure/gl-probe (or under ~/.cache); empty without either.
std::string glProbeCachePath();

} // namespace platform
