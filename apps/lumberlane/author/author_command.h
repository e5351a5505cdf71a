#pragma once

namespace Lumberlane {

// `lumberlane author [--check] [DIR]`: writes every level template of DIR (default content/) from its
// description under DIR/level_descriptions; with --check writes nothing and lists the templates that are
// not what their descriptions write. 0 when every description loaded (and, with --check, every template
// is current), 1 otherwise, 2 for a bad command line.
int RunAuthor(int argc, char** argv);

} // namespace Lumberlane
