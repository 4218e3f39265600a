# One static library per source folder.
#
# Headless libraries (the default) link only Qt Core, Sql, Network, Xml and Concurrent and
# build with AUTOUIC off, so a widget header included there fails to compile. GUI libraries
# pass GUI and may use Gui and Widgets and designed .ui forms.
#
#   tirn_add_library(name [GUI] SOURCES ... [DEPENDS ...])
#   tirn_add_test(name SOURCES ... [DEPENDS ...] [GUI])
function(tirn_add_library name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # moc reads the compiler's predefined macros only to follow Qt's and the standard library's
    # #if branches; without them it writes the same code in about half the time.
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON
                          AUTOMOC_COMPILER_PREDEFINES OFF)
    # A library's small sources share most of their headers: compiled sixteen to a unit they
    # cost about a quarter of the processor time, a quarter less than eight to a unit. Names
    # local to a file must stay unique within its library.
    if(TIRN_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    if(ARG_GUI)
        set_target_properties(${name} PROPERTIES AUTOUIC ON)
        if(TIRN_SANITIZE)
            # Designed forms build into long functions that the sanitizers make several times
            # longer to optimise; unoptimised they are checked the same, at a quarter the cost.
            target_compile_options(${name} PRIVATE -O0)
        endif()
        target_link_libraries(${name} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network
                              Qt5::Sql Qt5::Xml Qt5::Concurrent)
    else()
        set_target_properties(${name} PROPERTIES AUTOUIC OFF)
        target_link_libraries(${name} PUBLIC Qt5::Core Qt5::Network Qt5::Sql Qt5::Xml
                              Qt5::Concurrent)
        target_compile_definitions(${name} PRIVATE QT_NO_GUI_LIB QT_NO_WIDGETS_LIB)
    endif()
    if(ARG_DEPENDS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    endif()
endfunction()

# Whether linking the given targets brings in Qt Widgets (QtTest's main and the precompiled
# header a test program may share depend on it).
function(tirn_links_widgets out)
    set(result OFF)
    foreach(dep IN LISTS ARGN)
        if(dep STREQUAL "Qt5::Widgets")
            set(result ON)
        elseif(TARGET ${dep} AND NOT dep MATCHES "^Qt5::")
            get_target_property(links ${dep} INTERFACE_LINK_LIBRARIES)
            if(links)
                # Private links of static libraries bring no compile definitions.
                list(FILTER links EXCLUDE REGEX "LINK_ONLY")
                tirn_links_widgets(inner ${links})
                if(inner)
                    set(result ON)
                endif()
            endif()
        endif()
        if(result)
            break()
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Every test program parses the same Qt headers. clang loads a precompiled header lazily, so
# the whole modules are precompiled once for the programs with widgets and once for those
# without; a program must share its donor's Qt definitions, which clang checks.
function(tirn_test_pch_donor donor)
    if(TARGET ${donor})
        return()
    endif()
    add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/tests/testpch.cpp)
    target_link_libraries(${donor} PRIVATE Qt5::Test Qt5::Core Qt5::Network Qt5::Sql Qt5::Xml
                          Qt5::Concurrent ${ARGN})
    target_compile_options(${donor} PRIVATE -O0)
    if(TIRN_SANITIZE)
        target_compile_options(${donor} PRIVATE -g0)
    endif()
    target_compile_definitions(${donor} PRIVATE TIRN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    set(headers <QtCore/QtCore> <QtTest/QtTest> <QtSql/QtSql> <QtNetwork/QtNetwork> <QtXml/QtXml>
        <memory> <algorithm> <functional> ${PROJECT_SOURCE_DIR}/tests/testwaits.h)
    if(ARGN)
        list(APPEND headers <QtGui/QtGui> <QtWidgets/QtWidgets>)
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()

# moc follows every #include it finds, Qt's too, at about a second per test program. What it
# learns from Qt's headers (which Qt types to register for queued calls) the tests' own classes
# do not use, so for them it reads only this tree's headers, which need none of the compiler's
# predefined macros either.
set(TIRN_LEAN_MOC ${PROJECT_BINARY_DIR}/moclean.sh)
get_target_property(moc Qt5::moc IMPORTED_LOCATION)
configure_file(${PROJECT_SOURCE_DIR}/cmake/moclean.sh.in ${TIRN_LEAN_MOC} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
               WORLD_READ WORLD_EXECUTE)

# A test program's moc runs as plain build steps: AUTOMOC's per-target scan and its
# mocs_compilation unit (empty for almost every test) cost more than the moc itself. A source
# that includes "<name>.moc" and a listed header that declares Q_OBJECT or Q_GADGET are moc'd
# as found at configure time; a header that gains Q_OBJECT later needs cmake to run again.
function(tirn_test_moc name)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
    set(defines "$<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>")
    # Not the folder moc writes to: it would find its own output through the source's include.
    set(includes "$<FILTER:$<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>,EXCLUDE,_moc$>")
    foreach(src IN LISTS ARGN)
        get_filename_component(path ${src} ABSOLUTE)
        get_filename_component(base ${src} NAME_WE)
        get_filename_component(ext ${src} LAST_EXT)
        if(ext STREQUAL ".cpp")
            file(STRINGS ${path} hit REGEX "#include \"${base}\\.moc\"" LIMIT_COUNT 1)
            set(out ${dir}/${base}.moc)
        elseif(ext STREQUAL ".h")
            file(STRINGS ${path} hit REGEX "Q_OBJECT|Q_GADGET" LIMIT_COUNT 1)
            set(out ${dir}/moc_${base}.cpp)
        else()
            continue()
        endif()
        if(NOT hit)
            continue()
        endif()
        add_custom_command(OUTPUT ${out}
            COMMAND ${TIRN_LEAN_MOC} "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
                    "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                    --output-dep-file --dep-file-path ${out}.d -o ${out} ${path}
            DEPENDS ${path} ${TIRN_LEAN_MOC} DEPFILE ${out}.d
            COMMAND_EXPAND_LISTS VERBATIM)
        target_sources(${name} PRIVATE ${out})
    endforeach()
    target_include_directories(${name} PRIVATE ${dir})
endfunction()

function(tirn_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTORCC ON)
    tirn_test_moc(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_DEPENDS})
    # A test program's own code only drives the libraries, which keep the build's level:
    # unoptimised it compiles in about three quarters of the time.
    target_compile_options(${name} PRIVATE -O0)
    if(TIRN_SANITIZE)
        # A sanitizer's report names a test program's functions from the symbol table; the
        # libraries keep their line tables. Without its own it compiles a sixth faster.
        target_compile_options(${name} PRIVATE -g0)
    endif()
    if(TIRN_TEST_PCH)
        # ccache runs the whole preprocessor for a compile that reads a precompiled header,
        # which doubles the cost of every miss; a test program's small unit compiles faster.
        set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
        tirn_links_widgets(gui ${ARG_DEPENDS})
        if(gui)
            tirn_test_pch_donor(tirntestpchgui Qt5::Gui Qt5::Widgets)
            target_precompile_headers(${name} REUSE_FROM tirntestpchgui)
        else()
            tirn_test_pch_donor(tirntestpchcore)
            target_precompile_headers(${name} REUSE_FROM tirntestpchcore)
        endif()
    else()
        target_compile_options(${name} PRIVATE
                               "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/testwaits.h")
    endif()
    if(app IN_LIST ARG_DEPENDS)
        # Compiled once for every test program that links the main window.
        if(NOT TARGET tirnquietstart)
            add_library(tirnquietstart OBJECT ${PROJECT_SOURCE_DIR}/tests/core/quietstart.cpp)
            target_link_libraries(tirnquietstart PUBLIC projects)
        endif()
        target_link_libraries(${name} PRIVATE tirnquietstart)
    endif()
    target_compile_definitions(${name} PRIVATE TIRN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    # Its own folder: the program keeps settings and projects beside the executable.
    set_target_properties(${name} PROPERTIES
                          RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin/${name})
    set(command ${name})
    if(TIRN_SANITIZE AND NOT TIRN_SANITIZE STREQUAL "thread")
        set(command bash ${PROJECT_SOURCE_DIR}/tests/sanitizers/leakcheckretry.sh
            $<TARGET_FILE:${name}>)
    endif()
    add_test(NAME ${name} COMMAND ${command}
             WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin/${name})
    # Qt Test's own watchdog ends a test function after five minutes: the same slack as the test.
    set(env "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=UTC;QTEST_FUNCTION_TIMEOUT=900000")
    set(suppressions ${PROJECT_SOURCE_DIR}/tests/sanitizers)
    if(TIRN_SANITIZE STREQUAL "thread")
        if(NOT TARGET tirnqmutexannotations)
            add_library(tirnqmutexannotations OBJECT ${suppressions}/qmutexannotations.cpp)
            target_link_libraries(tirnqmutexannotations PUBLIC Qt5::Core ${CMAKE_DL_LIBS})
        endif()
        target_link_libraries(${name} PRIVATE tirnqmutexannotations)
        list(APPEND env "TSAN_OPTIONS=suppressions=${suppressions}/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
    elseif(TIRN_SANITIZE)
        list(APPEND env "ASAN_OPTIONS=detect_leaks=1"
             "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0"
             "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
    # A window test under the sanitizers on a busy two-core machine can take several times its
    # quiet minute or two: the limit only catches a test that hangs.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
    get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    if(area IN_LIST TIRN_THREAD_TEST_AREAS OR name IN_LIST TIRN_THREAD_TESTS)
        set_property(TEST ${name} APPEND PROPERTY LABELS threads)
        if(NOT TARGET threadtests)
            add_custom_target(threadtests)
        endif()
        add_dependencies(threadtests ${name})
    endif()
endfunction()

# Tests whose code crosses threads, run under ThreadSanitizer too (CTest label "threads",
# built by the target threadtests): the engine's and the network's, the dispatcher's, the
# project import's and the recalculation's.
set(TIRN_THREAD_TEST_AREAS engine network)
set(TIRN_THREAD_TESTS tst_requestdispatcher tst_answerqueue tst_importprogress tst_recalcwindow
    tst_tsanreport)
