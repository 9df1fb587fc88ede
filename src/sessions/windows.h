// The windows for sessions, their settings and saved tag lists.
#pragma once

namespace velumo {

class WindowRegistry;

void defineSessionWindows(WindowRegistry& windows);

} // namespace velumo
