# SPDX-License-Identifier: GPL-3.0-or-later
# Included from bench/CMakeLists.txt: the windows' benchmarks, run by hand.
if(TAVRO_BUILD_UI)
  add_executable(ui_keystroke_bench ui_keystroke_bench.cc)
  target_link_libraries(ui_keystroke_bench PRIVATE
    tavro_ui tavro_bench_support Qt6::Test)
  add_executable(log_pane_bench log_pane_bench.cc)
  target_link_libraries(log_pane_bench PRIVATE
    tavro_ui tavro_bench_support Qt6::Test)
  add_executable(ui_memory_bench ui_memory_bench.cc)
  target_link_libraries(ui_memory_bench PRIVATE
    tavro_ui tavro_bench_support Qt6::Test)
endif()
