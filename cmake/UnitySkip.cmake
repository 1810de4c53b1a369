# The sources that compile on their own in a unity build (ORVELL_UNITY). Paths from the top of
# the source tree.
#
# Whole targets that compile file by file: the path pages and the IP network's pages share many
# file-local names (each page's layout table and its aliases).
# (No library registers anything at start-up, the program's page table names every page, so a
# unit only changes which of a library's code a program links, never what runs.)
set(ORVELL_UNITY_OFF_TARGETS
  orvell_ui_ipnet
  orvell_ui_paths
)
# Single files whose file-local names (helpers in an unnamed namespace, constants, test
# fixtures) clash with those of another file of the same target, or that would pick up another
# file's helper. A new file that clashes goes here, or its helper gets a name of its own.
set(ORVELL_UNITY_SKIP
  src/ui/main/FormParaRudo.cpp
  src/ui/main/MainFileOpen.cpp
  src/ui/main/MainLayout.cpp
  src/ui/main/MainTexts.cpp
  src/ui/main/MainView.cpp
  src/vcl/qt/QtPeer.cpp
  src/vcl/qt/QtStringGrid.cpp
  src/vcl/qt/QtTreeView.cpp
  # Xlib's macros (None, Bool, Status, Above) must stay inside the files that include it.
  src/vcl/qt/X11DesktopWindows.cpp
  tests/sim/tool/SimDialWindow.cpp
  tests/xreal/User.cpp
  tests/xreal/XSession.cpp
)
