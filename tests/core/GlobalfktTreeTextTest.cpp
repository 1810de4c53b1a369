// The page-tree text with its node keys turned into display texts.
#include "core/Globalfkt.h"

#include "core/CoreFixture.h"

#include <gtest/gtest.h>

namespace core_tests {
namespace {

// Translates a page-tree text line by line, replacing the node key found in each line by its
// display text from the context. The fixture sets up a few keys that overlap or have equal length,
// so the choice between them can be seen. The tests then cover the placeholder "%1", the line at
// which translation ends and the special first line.
class GlobalfktTreeText : public CoreTest {
protected:
    GlobalfktTreeText() {
        // Cleared keys must not count as found: an empty text is contained in every line, and
        // "kein Knoten" could then not end the translation.
        for (std::string& k : ctx.TreeNodeKey)
            k.clear();
        ctx.TreeNodeKey[0] = "0_Leer";
        ctx.TreeNodeKey[1] = "1_System";
        ctx.TreeNodeKey[5] = "5_Ziele";
        ctx.TreeNodeKey[15] = "15_Ziele";
        ctx.TreeNodeKey[20] = "20_Ab";
        ctx.TreeNodeKey[21] = "21_Cd";
        ctx.TreeNodeText[0] = "Leer";
        ctx.TreeNodeText[1] = "System";
        ctx.TreeNodeText[5] = "Ziele 5";
        ctx.TreeNodeText[15] = "Ziele 15";
        ctx.TreeNodeText[20] = "AB";
        ctx.TreeNodeText[21] = "CD";
        ctx.TypText[1] = "ISDNGSM";
        doc.CfgData.Geraet.DevTyp = 1;
    }
};

TEST_F(GlobalfktTreeText, KeysBecomeTextsUpToTheFirstLineWithoutKey) {
    // The first line begins with a key and so becomes the device type's text, TypText[1], not
    // "Leer". In the fifth line only 20_Ab is replaced and 21_Cd stays.
    const std::string tree = "0_Leer\r\n"
                             "\t1_System\r\n"
                             "\t\t15_Ziele\r\n"            // holds 5_Ziele too: the longer key wins
                             "\t\t5_Ziele (%1x)\r\n"       // "%1" goes with the character after it
                             "\t\t21_Cd 20_Ab\r\n"         // equal length: the lower index wins
                             "\t\t5_Ziele %1\xC3\xA4!\r\n" // a whole character after "%1"
                             "\tkein Knoten\r\n"
                             "\t1_System\r\n";
    // Nothing after the line without a key is put out, not even the second 1_System, and the last
    // line ends in a carriage return alone.
    EXPECT_EQ(gf.TranslateTreeText(tree), "ISDNGSM\r\n"
                                          "\tSystem\r\n"
                                          "\t\tZiele 15\r\n"
                                          "\t\tZiele 5 ()\r\n"
                                          "\t\t21_Cd AB\r\n"
                                          "\t\tZiele 5 !\r");
}

TEST_F(GlobalfktTreeText, OnlyAKeyAtTheVeryStartNamesTheDeviceType) {
    // The key may be any node's, but it must be the first character on: 1_System gives the device
    // text, while 0_Leer behind a tab is an ordinary node.
    EXPECT_EQ(gf.TranslateTreeText("1_System\r\n\t0_Leer"), "ISDNGSM\r\n\tLeer");
    doc.CfgData.Geraet.DevTyp = 13; // no such device type
    // An unknown device type empties the first line but does not end the translation.
    EXPECT_EQ(gf.TranslateTreeText("1_System\r\n\t0_Leer"), "\r\n\tLeer");
    EXPECT_EQ(gf.TranslateTreeText("kein Knoten\r\n\t0_Leer"), "");
    EXPECT_EQ(gf.TranslateTreeText(""), "");
}

} // namespace
} // namespace core_tests
