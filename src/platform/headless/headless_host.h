#pragma once

// The headless display (src/platform/headless/): the page in memory, keys
// from a key script, pictures of the page. It includes platform/shared/
// and ground/ only.

#include <memory>
#include <string>

#include "platform/headless/key_script.h"
#include "platform/shared/host_base.h"

namespace zembriol {

struct HeadlessSettings {
    std::string key_script_path;  // ZEMBRIOL_KEYS; empty: no keys
    std::string snapshot_directory;  // ZEMBRIOL_SNAPSHOTS; empty: no pictures
};

// The page in memory only, keys from a key script, pictures on request.
// Throws KeyScriptError (platform/headless/key_script.h) when the key script cannot
// be read or has a bad line.
std::unique_ptr<HostBase> make_headless_host(HostBase::Options options, HeadlessSettings settings);

// With no snapshot directory nobody sees the page, and its pixel work is
// put off until something reads the pixels (often never); a test may ask
// for every pixel written at once instead, to compare.
enum class UnseenPixels { deferred, written };

// The same display over a key script already parsed (or made by a test).
std::unique_ptr<HostBase> make_scripted_headless_host(HostBase::Options options, KeyScript script,
    std::string snapshot_directory = {}, UnseenPixels unseen = UnseenPixels::deferred);

}
