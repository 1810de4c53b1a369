# The sources that compile on their own in a unity build (ORVELL_UNITY). Paths from the top of
# the source tree.
#
# Whole targets that compile file by file: the cryptography dialogs and the path pages share
# many file-local names (each page's layout table and its aliases).
# (No library registers anything at start-up, the program's page table names every page, so a
# unit only changes which of a library's code a program links, never what runs.)
set(ORVELL_UNITY_OFF_TARGETS
  orvell_ui_crypto
  orvell_ui_paths
)
# Single files whose file-local names (helpers in an unnamed namespace, constants, test
# fixtures) clash with those of another file of the same target, or that would pick up another
# file's helper. A new file that clashes goes here, or its helper gets a name of its own.
set(ORVELL_UNITY_SKIP
  src/cfgimage/DynaspeicherfktCommon.cpp
  src/cfgimage/DynaspeicherfktLines.cpp
  src/cfgimage/DynaspeicherfktModules.cpp
  src/cfgimage/DynaspeicherfktNetwork.cpp
  src/cfgimage/DynaspeicherfktPaths.cpp
  src/cfgimage/DynaspeicherfktPorts.cpp
  src/cfgimage/DynaspeicherfktStoerruf.cpp
  src/cfgimage/DynaspeicherfktSysMeld.cpp
  src/cfgimage/DynaspeicherfktZielNsl.cpp
  src/cfgimage/DynaspeicherfktZiele.cpp
  src/cfgimage/DataCheckPaths.cpp
  src/cfgimage/DataCheckRun.cpp
  src/core/GlobalfktAnsageIndex.cpp
  src/core/GlobalfktDefaultsLines.cpp
  src/core/GlobalfktLineChecks.cpp
  src/crypto/Crc32.cpp
  src/crypto/Ripemd160.cpp
  src/link/CfgdatenfktLogin.cpp
  src/link/Formtcpport.cpp
  src/ui/main/FormParaRudo.cpp
  src/ui/main/MainFileOpen.cpp
  src/ui/main/MainLayout.cpp
  src/ui/main/MainTexts.cpp
  src/ui/main/MainView.cpp
  src/vcl/qt/QtPeer.cpp
  src/vcl/qt/QtStringGrid.cpp
  src/vcl/qt/QtTreeView.cpp
  tests/cfgimage/ImageLinesTest.cpp
  tests/cfgimage/ImagePortsTest.cpp
  tests/cfgimage/ImageRoutineTest.cpp
  tests/cfgimage/ImageStoerrufTest.cpp
  tests/cfgimage/ImageSysMeldTest.cpp
  tests/cfgimage/ImageZielTest.cpp
  tests/core/GlobalfktDefaultsTest.cpp
  tests/core/GlobalfktGsmTest.cpp
  tests/cryptoforms/FrameManuKeyTest.cpp
  tests/datacheck/RuleTableTest.cpp
  # Xlib's macros (None, Bool, Status, Above) must stay inside the files that include it.
  tests/xreal/User.cpp
  tests/xreal/XSession.cpp
)
