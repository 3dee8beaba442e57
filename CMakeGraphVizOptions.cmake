# `make graph`: the project's own libraries and programs and how they link,
# without the outside libraries or one extra file per target.
set(GRAPHVIZ_GRAPH_NAME "ardow")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS ".*_tests$" "ardow_test_support")
