# The tools the build runs to make the game's files (morbix_levelgen writes morbix.dat,
# morbix_icongen the desktop icons) must run on the build machine. A native build runs its
# own; every build writes MorbixHostTools.cmake, which imports them into another build. A cross
# build runs those of a native build (-DMORBIX_HOST_TOOLS=<native build>/MorbixHostTools.cmake;
# `-DMORBIX_TOOLS_ONLY=ON` makes such a build quickly), or else its own under
# CMAKE_CROSSCOMPILING_EMULATOR.
set(MORBIX_HOST_TOOLS "" CACHE FILEPATH "MorbixHostTools.cmake of a native build, whose tools a cross build runs")
set(MORBIX_BUILD_TOOL_TARGETS morbix_levelgen morbix_icongen)
if(MORBIX_HOST_TOOLS)
  include(${MORBIX_HOST_TOOLS})
elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "A cross build runs the build machine's tools: build them natively "
                      "(cmake -S <source> -B <native> -DMORBIX_TOOLS_ONLY=ON && cmake --build <native>) "
                      "and pass -DMORBIX_HOST_TOOLS=<native>/MorbixHostTools.cmake")
endif()

# morbix_build_tool(<var> <target>): in <var> the command that runs the tool <target> on the
# build machine, in <var>_DEPENDS what a custom command running it depends on.
function(morbix_build_tool var target)
  if(MORBIX_HOST_TOOLS)
    set(${var} $<TARGET_FILE:morbix_host::${target}> PARENT_SCOPE)
    set(${var}_DEPENDS "" PARENT_SCOPE)
  else()
    set(${var} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}> PARENT_SCOPE)
    set(${var}_DEPENDS ${target} PARENT_SCOPE)
  endif()
endfunction()

# Written at the end of the top CMakeLists.txt, once the tools are defined.
function(morbix_export_build_tools)
  export(TARGETS ${MORBIX_BUILD_TOOL_TARGETS} NAMESPACE morbix_host::
         FILE ${CMAKE_BINARY_DIR}/MorbixHostTools.cmake)
endfunction()
