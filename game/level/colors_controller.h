#pragma once

namespace Colors {

// The scene's colour service, bound by the composition root beside the location look. It has no fields
// and no operations yet: nothing in the game asks it for a colour.
class ColorsController {};

} // namespace Colors
