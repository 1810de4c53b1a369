# The sources that compile on their own in a unity build (ORVELL_UNITY). Paths from the top of
# the source tree.
#
# The libraries with pages that register themselves at start-up (pages::TAutoRegister) and the
# main window's library, which names them, compile file by file: a program links only the
# objects it needs of a static library, so one unit would bring in, and so register, pages a
# test program does not link today.
set(ORVELL_UNITY_OFF_TARGETS
  orvell_app
  orvell_crypto_forms
)
# The others: their file-local names (helpers in an unnamed namespace, constants, test
# fixtures) clash with those of another file of the same target, or they would pick up another
# file's helper. A new file that clashes goes here, or its helper gets a name of its own.
set(ORVELL_UNITY_SKIP
  src/app/MainFileSave.cpp
  src/app/MainLayout.cpp
  src/app/MainTexts.cpp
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
  src/cfgimage/forms/DataCheckPaths.cpp
  src/cfgimage/forms/DataCheckRun.cpp
  src/core/GlobalfktAnsageIndex.cpp
  src/core/GlobalfktDefaultsLines.cpp
  src/core/GlobalfktLineChecks.cpp
  src/crypto/Crc32.cpp
  src/crypto/Ripemd160.cpp
  src/crypto/forms/FormPwdCheck.cpp
  src/crypto/forms/FormPwdTest.cpp
  src/crypto/forms/FrameManuKey.cpp
  src/crypto/forms/FramePasswort.cpp
  src/link/CfgdatenfktLogin.cpp
  src/link/Formtcpport.cpp
  src/rtl/EventLoop.cpp
  src/rtl/IniFile.cpp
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
  tests/crypto/SchluesselfktTest.cpp
  tests/cryptoforms/FrameManuKeyTest.cpp
  tests/datacheck/RuleTableTest.cpp
  tests/io/SocketTest.cpp
  tests/io/UiHandoverTest.cpp
  tests/io/VezivuTest.cpp
  tests/link/FormtcpportTest.cpp
  tests/link/FormusbTest.cpp
  tests/link/FrameCodecTest.cpp
  tests/link/FrameDecoderTest.cpp
  tests/link/SeriellportTest.cpp
  tests/record/CfgKundeTest.cpp
  tests/simtests/EngineSimTest.cpp
  tests/simtests/SimAnnouncementTest.cpp
  tests/simtests/SimDeviceTest.cpp
  tests/simtests/SimRemoteTest.cpp
  tests/simtests/TcpAttachmentTest.cpp
)
