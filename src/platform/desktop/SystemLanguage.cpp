#include "platform/SystemLanguage.h"

#include <cstdlib>

namespace pushfold {

std::string SystemLanguage() {
    // The order in which the C library picks the locale for messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
}

}  // namespace pushfold
