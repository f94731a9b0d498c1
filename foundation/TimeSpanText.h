#pragma once
#include <string>

#include "engine/platform/DateTime.h"

namespace Korvel::Helpers {

// The standard text of a time span: [-][d.]hh:mm:ss[.fffffff], days only when there are any and the
// seven-digit fraction only when it is not zero.
std::string TimeSpanStandardText(engine::TimeSpan span);

// A countdown's text cut from the standard one: "hh:mm:ss", or "dd hh:mm:ss" with days ("1d 02:03:04").
// The cut reads the standard text as if it always carried its fraction, so a span of whole seconds
// is cut like any other, and a sign stays in front.
std::string CountdownText(engine::TimeSpan span);

}  // namespace Korvel::Helpers
