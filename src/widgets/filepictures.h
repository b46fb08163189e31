// The pictures of the directory tree and the file list, as XPM data.
#pragma once

namespace kv::pictures {

constexpr int kKindPictures = 22;
// One 16 x 16 picture per file kind (see filekinds.h for the numbers).
extern const char *const *const kinds[kKindPictures];
extern const char *const *const computer;      // 18 x 18, the tree's root
extern const char *const *const folder;        // 16 x 16
extern const char *const *const open_folder;   // 16 x 16
extern const char *const *const locked_folder; // 16 x 16, a folder that cannot be read
extern const char *const *const link_arrow;    // 7 x 7, drawn on symbolic links

} // namespace kv::pictures
