#include "platform/errors.h"

#include "platform/platform.h"

namespace platform {

void trace_error(Platform& platform, int code) { platform.trace("error", {{"code", static_cast<long long>(code)}}); }

}  // namespace platform
