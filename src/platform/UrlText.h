#pragma once

#include <string>
#include <string_view>

namespace pushfold {

// Why a URL's text may not be opened, or empty when it may: only http(s),
// valid UTF-8, and no space of any kind, control or bidirectional mark (a
// no-break or ideographic space would end the link where the reader cannot
// see it, and a bidirectional control shows the host backwards). Whether it
// parses to a host is each platform's own check.
std::string UrlTextProblem(std::string_view url);

}  // namespace pushfold
