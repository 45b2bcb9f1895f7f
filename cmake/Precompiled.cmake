# Precompiled headers for the heavy header sets (nlohmann-json, Boost.Asio and
# Beast, gtest, Qt). Each set is compiled once per build, in a holder target
# with the flags of the targets that use it, and every such target reuses it.
# A target whose flags differ gets -Winvalid-pch, so the mismatch fails the
# build where warnings are errors instead of silently compiling slower.
option(HOKM_PCH "Precompile the heavy headers" ON)

#   hokm_pch_set(NAME HEADERS <header>... LINK targets... [DEFINITIONS defs...])
# LINK and DEFINITIONS must give the holder the flags of the set's users.
function(hokm_pch_set name)
  cmake_parse_arguments(PARSE_ARGV 1 SET "" "" "HEADERS;LINK;DEFINITIONS")
  if(NOT HOKM_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Holds the precompiled headers of the ${name} set.\n")
  endif()
  add_library(hokm_pch_${name} OBJECT ${source})
  set_target_properties(hokm_pch_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(hokm_pch_${name} PRIVATE ${SET_LINK})
  target_compile_definitions(hokm_pch_${name} PRIVATE ${SET_DEFINITIONS})
  target_precompile_headers(hokm_pch_${name} PRIVATE ${SET_HEADERS})
  hokm_strict(hokm_pch_${name})
endfunction()

# GCC before 13 does not keep `#pragma GCC diagnostic` in a precompiled header,
# so the warnings libstdc++ silences around its own string code (GCC 12's false
# positives of -Warray-bounds and -Wstringop-*) would reach every unit using one.
set(HOKM_PCH_GCC12_OPTIONS
  "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")

#   hokm_use_pch(target set)
function(hokm_use_pch target name)
  if(HOKM_PCH AND TARGET hokm_pch_${name})
    target_precompile_headers(${target} REUSE_FROM hokm_pch_${name})
    target_compile_options(${target} PRIVATE ${HOKM_PCH_GCC12_OPTIONS})
  endif()
endfunction()

# The sets' headers: what most units of each part include, or include through
# our own headers. Beast stays out: few units use it, and loading a larger
# precompiled header costs every unit of the set.
set(HOKM_STD_PCH_HEADERS <algorithm> <chrono> <cstdint> <functional> <map> <memory> <mutex>
  <optional> <set> <stdexcept> <string> <string_view> <unordered_map> <vector>)
set(HOKM_SERVER_PCH_HEADERS ${HOKM_STD_PCH_HEADERS} <nlohmann/json.hpp>
  <boost/asio/io_context.hpp> <boost/asio/post.hpp> <boost/asio/steady_timer.hpp> <boost/asio/strand.hpp>)
set(HOKM_CLIENT_PCH_HEADERS ${HOKM_STD_PCH_HEADERS} <QObject> <QString> <QStringList> <QList> <QHash>
  <QPointer> <QUrl> <QDateTime> <QTimer> <QVariant> <QColor> <QPointF> <QtQml/qqmlregistration.h>
  <QQmlListProperty> <QQmlEngine> <QQuickItem>)
