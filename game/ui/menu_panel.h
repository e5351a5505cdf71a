#pragma once

#include "game/ui/a_panel.h"

namespace Ui::Panels {

// The menu screen; its start control is wired to the state manager in content.
class MenuPanel : public APanel {};

} // namespace Ui::Panels
