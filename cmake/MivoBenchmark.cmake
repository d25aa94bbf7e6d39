# mivo_add_benchmark(NAME SOURCES files... LIBS libs...): a Google Benchmark executable that also runs
# once as a CTest smoke test, so that it cannot rot.
find_package(benchmark REQUIRED)

function(mivo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.001)
endfunction()
