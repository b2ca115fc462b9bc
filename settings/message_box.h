// The few things the settings code may need to tell the user go through this interface, so that
// the store and the settings model never open a window themselves.
#pragma once

#include <string_view>

namespace orv::settings {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

class MessageBoxHost {
public:
    virtual ~MessageBoxHost() = default;
    virtual MessageResult Show(std::string_view text, std::string_view title, MessageIcon icon,
                               MessageButtons buttons) = 0;
};

}  // namespace orv::settings
