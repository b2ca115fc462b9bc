// The lenient reading of a number from the start of a text, shared by the numeric text boxes of the
// configuration windows and by the command line (a window handle after "/P" or "/A").
//
// Unlike ParseSettingNumber (settings/number_text.h), which decides whether a whole stored text is
// a number, this reader takes whatever number the text starts with and never fails: a text that
// does not start with a number reads 0. It never looks at the locale: the decimal point is ".".
#pragma once

#include <string_view>

namespace orv::settings {

// The number at the start of the text. Blanks (space, tab, line feed) are ignored wherever they
// stand. The number is the longest run of digits with at most one "." and an optional exponent
// ("e" or "E", an optional sign, at least one digit); reading stops at the first character that
// cannot continue it. There is no sign in front: "-5" reads 0, as does ":1234" or "". An exponent
// without digits is not part of the number ("1e" reads 1). A number beyond the double range reads
// as infinity, one below its smallest magnitude as 0; the result is never NaN.
double ReadLeadingNumber(std::string_view text);

// A numeric field's number: the text with "0" put in front, read as above. An empty field reads 0,
// ".5" reads 0.5, and a field that starts with a sign reads 0 (the number ends before the sign).
double ReadFieldNumber(std::string_view text);

}  // namespace orv::settings
