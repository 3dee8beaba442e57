#pragma once
// The five reference lists: Help-menu lists, and the answer lists of the
// quizzes that answer through them. One row each in kReferenceLists.
#include <array>
#include <memory>
#include <string>

#include "formats/data_files.h"
#include "ui/controls.h"

namespace ardow {

struct ReferenceLists {
    std::unique_ptr<ui::ListBox> ConHlp;
    std::unique_ptr<ui::ListBox> StarHlp;
    std::unique_ptr<ui::ListBox> MTypeHlp;
    std::unique_ptr<ui::ListBox> GreekHlp;
    std::unique_ptr<ui::ListBox> LunarHlp;
};

struct ReferenceListInfo {
    std::unique_ptr<ui::ListBox> ReferenceLists::*list;
    DataFile file;  // its name and line count
    int nameColumn;    // where the type-ahead reads a line's name (the star list's first 13 columns are none)
    int resizeMargin;  // the room left below it when the window is shorter than the list
    // What a line of the file shows in the list (nullptr: the line as it is).
    std::string (*shown)(const std::string& line);
};

constexpr std::size_t kReferenceListCount = 5;
// In the order of the heights kept in TArdoMainForm::SavedListHeights.
extern const std::array<ReferenceListInfo, kReferenceListCount> kReferenceLists;

}  // namespace ardow
