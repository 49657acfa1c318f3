# zent_format_list(TARGET FOLDER...): adds to TARGET the definition of
# Zent::formatDescriptors(), the descriptors of the formats in these folders, in this order.
# Each folder's code defines Zent::Formats::<the folder's name>(), which describes its format.
#
# The list's declarations of those functions go into ZentFormatFolders.h, first on TARGET's
# include path (the directory is left in <TARGET>_FORMAT_DECLARATIONS for the libraries that
# compile the folders' code). common/FormatDescriptor.h includes that header, so a folder's
# definition is compiled against the declaration the list calls: one that returns another
# type fails to compile instead of linking by its name alone.
function(zent_format_list target)
    set(declarations "")
    set(entries "")
    foreach(folder IN LISTS ARGN)
        get_filename_component(name ${folder} NAME)
        string(APPEND declarations "FormatDescriptor ${name}();\n")
        string(APPEND entries "        Formats::${name}(),\n")
    endforeach()
    set(declarations_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-formats)
    file(CONFIGURE OUTPUT ${declarations_dir}/ZentFormatFolders.h @ONLY CONTENT [=[
// Made by zent_format_list (cmake/ZentFormatList.cmake) from the list of format folders:
// the descriptor of each, as the list calls it and as its folder must define it.
#ifndef ZENT_FORMAT_FOLDERS_H
#define ZENT_FORMAT_FOLDERS_H

namespace Zent::Formats {

@declarations@
} // namespace Zent::Formats

#endif
]=])
    set(list_file ${declarations_dir}/formats.cpp)
    file(CONFIGURE OUTPUT ${list_file} @ONLY CONTENT [=[
// Made by zent_format_list (cmake/ZentFormatList.cmake) from the list of format folders.
#include "common/FormatDescriptor.h"

namespace Zent {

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
    target_include_directories(${target} BEFORE PRIVATE ${declarations_dir})
    set(${target}_FORMAT_DECLARATIONS ${declarations_dir} PARENT_SCOPE)
endfunction()
