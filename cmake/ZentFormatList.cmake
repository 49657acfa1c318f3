# zent_format_list(TARGET FOLDER...): adds to TARGET the definition of
# Zent::formatDescriptors(), the descriptors of the formats in these folders, in this order.
# Each folder's code defines Zent::Formats::<the folder's name>(), which describes its format.
function(zent_format_list target)
    set(declarations "")
    set(entries "")
    foreach(folder IN LISTS ARGN)
        get_filename_component(name ${folder} NAME)
        string(APPEND declarations "FormatDescriptor ${name}();\n")
        string(APPEND entries "        Formats::${name}(),\n")
    endforeach()
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}-formats.cpp)
    file(CONFIGURE OUTPUT ${list_file} @ONLY CONTENT [=[
// Made by zent_format_list (cmake/ZentFormatList.cmake) from the list of format folders.
#include "common/FormatDescriptor.h"

namespace Zent {

namespace Formats {
@declarations@
} // namespace Formats

const std::vector<const FormatDescriptor*>& formatDescriptors() {
    static const std::vector<FormatDescriptor> held{
@entries@    };
    static const std::vector<const FormatDescriptor*> all = [] {
        std::vector<const FormatDescriptor*> pointers;
        for (const FormatDescriptor& descriptor : held)
            pointers.push_back(&descriptor);
        return pointers;
    }();
    return all;
}

} // namespace Zent
]=])
    target_sources(${target} PRIVATE ${list_file})
endfunction()
