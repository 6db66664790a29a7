#pragma once
// The message (UTF-8) of the stop that an action raises; empty when it raises none.

#include <functional>
#include <string>

namespace drogowid::test {

std::string KomunikatBledu(const std::function<void()>& akcja);

}  // namespace drogowid::test
