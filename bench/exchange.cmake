# SPDX-License-Identifier: GPL-3.0-or-later
# Included from bench/CMakeLists.txt.
add_executable(exchange_bench exchange_bench.cc)
target_link_libraries(exchange_bench PRIVATE
  tavro_exchange tavro_bench_support benchmark::benchmark_main)
