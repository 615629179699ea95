# Handler benchmarks: the real main window driven with the scripted platform, beside the floor
# of plain file reads and writes. They are run by hand and never by ctest.
find_package(benchmark REQUIRED)

add_executable(quorvantile_handler_bench ${CMAKE_CURRENT_LIST_DIR}/handler_bench_changers.cpp)
target_link_libraries(quorvantile_handler_bench PRIVATE gui_test_support benchmark::benchmark)
