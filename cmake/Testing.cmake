# sv_test(<name> SOURCES ... LIBS ... [GUI] [NO_SANITIZE] [LABELS ...])
# One GoogleTest program = one CTest test. Logic tests also run in the sanitizer build
# (label "sanitize"); GUI tests (label "gui") need the display the test command provides.
function(sv_test name)
  cmake_parse_arguments(T "GUI;NO_SANITIZE" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SV_SAMPLES_DIR="${CMAKE_SOURCE_DIR}/samples"
    SV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(T_GUI)
    # A display of its own for each GUI program: focus and pointer are per display.
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/private-display.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(labels ${T_LABELS})
  if(T_GUI)
    list(APPEND labels gui)
  elseif(NOT T_NO_SANITIZE)
    list(APPEND labels sanitize)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()

# sv_fuzz(<name> SOURCES ... LIBS ...): a libFuzzer target fuzz_<name> (clang, SV_FUZZ=ON only).
function(sv_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SV_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${F_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()

# sv_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program (SV_BENCH=ON only).
function(sv_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SV_BENCH)
    return()
  endif()
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(bench_${name} PRIVATE SV_SAMPLES_DIR="${CMAKE_SOURCE_DIR}/samples")
endfunction()
