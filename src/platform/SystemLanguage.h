#pragma once

#include <string>

namespace pushfold {

// The language the system asks programs to speak, as it names it: on the
// desktop the locale of the environment (LC_ALL, else LC_MESSAGES, else LANG:
// "en_US.UTF-8"), in the browser the first of navigator.languages ("ja-JP").
// Empty when the system says nothing.
std::string SystemLanguage();

}  // namespace pushfold
