# How a folder becomes a target. A folder's sources are all the files in and below it.

# Makes a set of precompiled headers that targets share through velumo_use_headers().
function(velumo_precompile name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}_headers.cpp CONTENT "")
    add_library(${name}_headers OBJECT ${PROJECT_BINARY_DIR}/${name}_headers.cpp)
    target_link_libraries(${name}_headers PRIVATE ${ARG_DEPENDS})
    target_precompile_headers(${name}_headers PRIVATE ${ARG_HEADERS})
endfunction()

function(velumo_use_headers target name)
    target_precompile_headers(${target} REUSE_FROM ${name}_headers)
endfunction()

set(VELUMO_CORE_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <span> <variant> <vector>
    <QDateTime> <QDir> <QFile> <QHash> <QObject> <QSet> <QString> <QStringList>)
set(VELUMO_WIDGET_HEADERS
    ${VELUMO_CORE_HEADERS} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QFormLayout>
    <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPainter>
    <QPlainTextEdit> <QPushButton> <QRadioButton> <QTableView>)
velumo_precompile(core HEADERS ${VELUMO_CORE_HEADERS} DEPENDS Qt6::Core)
velumo_precompile(widget HEADERS ${VELUMO_WIDGET_HEADERS} DEPENDS Qt6::Widgets)

# The library velumo_<name> from the current folder; WIDGETS marks one that draws.
function(velumo_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "DEPENDS;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(velumo_${name} STATIC ${sources})
    set_target_properties(velumo_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_include_directories(velumo_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(velumo_${name} PUBLIC Qt6::Core ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
    if(ARG_WIDGETS)
        target_link_libraries(velumo_${name} PUBLIC Qt6::Widgets)
        velumo_use_headers(velumo_${name} widget)
    else()
        velumo_use_headers(velumo_${name} core)
    endif()
endfunction()

# What ships with the program lies in share/velumo beside bin, in the build folder as in an installation:
#   files/   put into the program folder when missing      sample/  the database for a new program folder
#   help/    the help pages
# The target `shipped` makes all of it; a folder adds its part with add_dependencies().
set(VELUMO_SHARE ${PROJECT_BINARY_DIR}/share/velumo)
file(MAKE_DIRECTORY ${VELUMO_SHARE}/files ${VELUMO_SHARE}/sample)
add_custom_target(shipped ALL)
