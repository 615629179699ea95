# The Bank Splitter's "Go!" from the window, against plain and synced writes of the same files.
# Not run by ctest; TMPDIR chooses the disk it writes to.
find_package(benchmark REQUIRED)
add_executable(quorvantile_split_bench ${CMAKE_CURRENT_LIST_DIR}/handler_bench_split.cpp)
target_link_libraries(quorvantile_split_bench PRIVATE gui_test_support benchmark::benchmark)
