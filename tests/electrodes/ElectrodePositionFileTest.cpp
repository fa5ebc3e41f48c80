/*
 * Checks the reader that turns electrode position files of many formats into labelled coordinates.
 * The format is picked from the file name and, where that is not enough, from the content; the
 * reader for that format then fills entries, a frame that says how the coordinates are to be
 * understood, and notes on the records left out. A read that ends without entries throws, whatever
 * notes it gathered. Most tests pass text directly, with a file name that selects the reader, and
 * only the last one reads from disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Files.h"
#include "electrodes/ElectrodePositionFile.h"

namespace nevo {
namespace {

using File = ElectrodePositionFile;
using Format = File::Format;
using Frame = File::Frame;

File read(const std::string& text, const std::string& name) {
    return File::read(text, name);
}

// Lists the labels in file order with duplicates kept, so a comparison also shows a record that
// was dropped or moved.
std::vector<std::string> labels(const File& f) {
    std::vector<std::string> out;
    for (const auto& e : f.entries) out.push_back(e.label);
    return out;
}

void expectNear(const ElectrodeCoordinate& c, double x, double y, double z, double tolerance = 1e-12) {
    EXPECT_NEAR(c.x, x, tolerance);
    EXPECT_NEAR(c.y, y, tolerance);
    EXPECT_NEAR(c.z, z, tolerance);
}

TEST(ElectrodePositionFileTest, FormatByExtensionAndContent) {
    const std::string loc = "1 0 0 Cz\n";
    const std::string sfp = "Cz 0 0 1\n";
    // The outer Electrodes element is never closed, and the electrode inside is still read.
    const std::string bvef = "<Electrodes><Electrode><Name>Cz</Name><Theta>0</Theta><Phi>0</Phi></Electrode>";
    const std::string bids = "Name\tx\ty\tz\nCz\t0\t0\t1\n";
    struct Case {
        std::string name;
        std::string text;
        Format format;
    };
    // Every text holds at least one valid position, because a read without any throws before the
    // format can be compared. Extensions are matched without regard to case. A .tsv file counts as
    // BIDS by the end of its name or by its header, BrainVision is recognised by content under
    // other extensions or none, and text in the .sfp manner under .txt is read as a plain table.
    const Case cases[] = {
        {"Cap.LOC", loc, Format::eeglabPolar},
        {"cap.locs", loc, Format::eeglabPolar},
        {"cap.eloc", loc, Format::eeglabPolar},
        {"cap.ELC", "Positions\n0 0 1\nLabels\nCz\n", Format::asaELC},
        {"cap.sfp", sfp, Format::sfp},
        {"cap.xyz", "1 0 0 1 Cz\n", Format::eeglabXYZ},
        {"cap.ced", "Number\tlabels\tX\tY\tZ\n1\tCz\t0\t0\t1\n", Format::eeglabCED},
        {"cap.elp", "Cz 0 0\n", Format::besaELP},
        {"cap.bvef", bvef, Format::brainVision},
        {"sub-01_electrodes.tsv", "name\tx\ty\tz\nCz\t0\t0\t1\n", Format::bidsTSV},
        {"positions.tsv", bids, Format::bidsTSV},
        {"positions.tsv", "\n" + bids, Format::table},  // a leading blank line defeats the test
        {"other.tsv", bvef, Format::brainVision},
        {"cap.txt", bvef, Format::brainVision},
        {"cap", bvef, Format::brainVision},
        {"cap.txt", sfp, Format::table},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.text, c.name).format, c.format) << c.name;
}

TEST(ElectrodePositionFileTest, FailuresNameTheFormat) {
    const std::pair<const char*, const char*> cases[] = {
        {"cap.loc", "No electrode positions were found in this EEGLAB .loc file."},
        {"cap.elp", "No electrode positions were found in this BESA .elp file."},
        {"cap.txt", "No electrode positions were found in this Table file."},
        {"cap.ced", "No electrode positions were found in this EEGLAB .ced file."},
    };
    for (const auto& [name, sentence] : cases) {
        try {
            read("", name);
            // Reached only when the read did not throw; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << name;
        } catch (const ElectrodePositionFileError& e) {
            EXPECT_EQ(e.code(), ElectrodePositionFileError::Code::noPositions);
            EXPECT_STREQ(e.what(), sentence);
        }
    }
    // A .ced header without Z: no entries, so the read fails although the reader left a note.
    const File ced = File::parseEEGLABCED("labels X Y\nCz 0 0\n");
    EXPECT_TRUE(ced.entries.empty());
    EXPECT_EQ(ced.notes, std::vector<std::string>{"The header names no labels, X, Y and Z."});
    EXPECT_THROW(read("labels X Y\nCz 0 0\n", "cap.ced"), ElectrodePositionFileError);
}

TEST(ElectrodePositionFileTest, LineEndsByteOrderMarkAndComments) {
    const std::string lf = "# comment\n\n1 0 0 Cz\n1 90 0.5 T8\n";
    std::string crlf, cr;
    // Rewrites each line feed as CR LF in one copy and as a lone CR in the other, so all three
    // texts hold the same records.
    for (const char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    const File expected = read(lf, "cap.loc");
    EXPECT_EQ(read(crlf, "cap.loc"), expected);
    EXPECT_EQ(read(cr, "cap.loc"), expected);
    EXPECT_EQ(read("\xEF\xBB\xBF" + lf, "cap.loc"), expected);
    // A byte-order mark before a BIDS header still lets the content test see "name".
    EXPECT_EQ(read("\xEF\xBB\xBFname\tx\ty\tz\nCz\t0\t0\t1\n", "positions.tsv").format, Format::bidsTSV);
    // The literal is split after the mark because a hex escape takes every hex digit that follows,
    // and the C of Cz is one. The Fp1 text below is split for the same reason.
    EXPECT_EQ(read("\xEF\xBB\xBF"
                   "Cz 1 2 3\n",
                   "cap.sfp")
                  .entries[0]
                  .label,
              "Cz");
    // Latin-1 labels are decoded; the byte-order mark goes before, even when a byte of the rest
    // is not UTF-8 and the whole file is read as Latin-1.
    EXPECT_EQ(read("F\xE9 1 2 3\n", "cap.sfp").entries[0].label, "F\u00e9");
    EXPECT_EQ(labels(read("\xEF\xBB\xBF"
                          "Fp1 1 2 3\nF\xE9 1 2 3\n",
                          "cap.sfp")),
              (std::vector<std::string>{"Fp1", "F\u00e9"}));
    // Lines are trimmed, and blank lines and those starting with % or // are dropped before a
    // reader sees them, as lines starting with # are in the text above.
    EXPECT_EQ(File::contentLines("  a \t\r\n%x\n//y\n\t\n b"), (std::vector<std::string>{"a", "b"}));
}

// One fixture per format: a label with a space where the format allows one, a duplicate label, a
// record with "nan" in place of a number and one with a decimal comma. Each must read the same with CR, CRLF
// and a UTF-8 byte-order mark, keep both duplicates and leave the NaN and decimal-comma records out with
// their notes.
TEST(ElectrodePositionFileTest, EveryFormatWithLineEndsDuplicatesAndNaN) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> labels;
        std::vector<std::string> notes;
    };
    // Builds one electrode spread over several lines, so that the line ends matter in this format
    // too. Theta is passed as text to allow values such as nan and 90,5.
    const auto bvef = [](const char* name, const char* theta) {
        return std::string("<Electrode>\n<Name>") + name + "</Name>\n<Theta>" + theta +
               "</Theta>\n<Phi>0</Phi>\n" + "</Electrode>\n";
    };
    const Case cases[] = {
        {"cap.loc",
         "1 -18 0.39 Fp1\n2 0 0 Left ear\n3 nan 0.2 Cz\n4 -18 0.39 Fp1\n5 -18 0,39 Fp2\n",
         {"Fp1", "Left ear", "Fp1"},
         {"Line 3 has no position.", "Line 5 has no position."}},
        {"cap.ced",
         "labels\tX\tY\tZ\nFp1\t80\t26\t-10\nLeft ear\t0\t80\t-40\nCz\tnan\t0\t90\nFp1\t80\t26\t-10\n"
         "Fp2\t80,5\t-26\t-10\n",
         {"Fp1", "Left ear", "Fp1"},
         {"Row 3 has no position.", "Row 5 has no position."}},
        {"cap.xyz",
         "1 80 26 -10 Fp1\n2 0 80 -40 Left ear\n3 nan 0 90 Cz\n4 80 26 -10 Fp1\n5 80,5 -26 -10 Fp2\n",
         {"Fp1", "Left ear", "Fp1"},
         {"Line 3 has no position.", "Line 5 has no position."}},
        {"cap.sfp",
         "Fp1 -27 83 -3\nLeft ear -80 0 -40\nCz 0 nan 90\nFp1 -27 83 -3\nFp2 0,5 0,5 1,0\n",
         {"Fp1", "Left ear", "Fp1"},
         {"Line 3 has no position.", "Line 5 has no position."}},
        {"cap.elp",
         "EEG Fp1 -92 -72\nEEG Cz nan 0\nEEG Fp1 -92 -72\nEEG Fp2 92,5 72\n",
         {"Fp1", "Fp1"},
         {"Line 2 has no position.", "Line 4 has no position."}},
        {"cap.elc",
         "Positions\nFp1 : -29 84 -7\nLeft ear : -80 0 -40\nCz : 0 nan 90\nFp1 : -29 84 -7\nFp2 : 29,4 84 "
         "-7\n",
         {"Fp1", "Left ear", "Fp1"},
         {}},
        {"cap.bvef",
         "<Electrodes>\n" + bvef("Fp1", "-90") + bvef("Left ear", "-90") + bvef("Cz", "nan") +
             bvef("Fp1", "-90") + bvef("Fp2", "90,5") + "</Electrodes>\n",
         {"Fp1", "Left ear", "Fp1"},
         {"Electrode 3 has no position.", "Electrode 5 has no position."}},
        {"sub-01_electrodes.tsv",
         "name\tx\ty\tz\nFp1\t1\t2\t3\nLeft ear\t0\t80\t-40\nCz\tnan\t0\t90\nFp1\t1\t2\t3\nFp2\t1,5\t2\t3\n",
         {"Fp1", "Left ear", "Fp1"},
         {"Cz has no position (n/a) and is left out.", "Fp2 has no position (n/a) and is left out."}},
        {"cap.txt",
         "Site Theta Phi\nFp1 -92 -72\nLeft ear -92 0 1\nCz nan 0 1\nFp1 -92 -72\nFp2 92,5 72\n",
         {"Fp1", "Left", "Fp1"},
         {"Line 4 has no position.", "Line 6 has no position."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version with plain line feeds is the reference: the variants below must equal the
        // whole result, notes included, and not just its labels.
        const File lf = read(c.text, c.name);
        EXPECT_EQ(labels(lf), c.labels);
        EXPECT_EQ(lf.notes, c.notes);
        for (const auto& e : lf.entries) {
            EXPECT_TRUE(std::isfinite(e.coordinate.x) && std::isfinite(e.coordinate.y) &&
                        std::isfinite(e.coordinate.z));
        }
        std::string crlf, cr;
        for (const char ch : c.text) {
            crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
            cr += ch == '\n' ? '\r' : ch;
        }
        EXPECT_EQ(read(crlf, c.name), lf);
        EXPECT_EQ(read(cr, c.name), lf);
        // The mark and CR LF are tried together, as a file may well have both.
        EXPECT_EQ(read("\xEF\xBB\xBF" + crlf, c.name), lf);
    }
}

TEST(ElectrodePositionFileTest, NumbersAreCLocaleAndFinite) {
    // Surrounding spaces are allowed, but the rest of the text must be one complete decimal
    // number.
    EXPECT_EQ(File::number(" 1.5 "), 1.5);
    EXPECT_EQ(File::number("-2e3"), -2000);
    EXPECT_EQ(File::number("+4"), 4);
    EXPECT_EQ(File::number(".5"), 0.5);
    // Some of these would pass a plain strtod: it accepts nan, inf and hexadecimal floats, and
    // reads 12mm as 12. The value 1e999 is too large for a double and is refused, not turned into
    // infinity.
    for (const char* bad : {"1,5", "12mm", "", "  ", "nan", "NaN", "-nan", "inf", "-Infinity", "0x1p3",
                            "1e999", "+-1", "--1", "n/a"})
        EXPECT_FALSE(File::number(bad)) << bad;
    // Where fields are sorted into names and numbers, a refused number leaves the record out
    // rather than letting the next numbers take its place.
    const File table =
        read("Site Theta Phi\nCz nan 0 1\nPz 10 inf 20 30\nOz 0x1p3 1 2 3\nFz 0 1 1\n", "cap.txt");
    EXPECT_EQ(labels(table), std::vector<std::string>{"Fz"});
    EXPECT_EQ(table.notes, (std::vector<std::string>{"Line 2 has no position.", "Line 3 has no position.",
                                                     "Line 4 has no position."}));
    // Here too the other numbers would be enough for a position, so dropping only the bad field
    // would go unnoticed.
    EXPECT_EQ(labels(read("Cz 10 nan 20 30\nFz 0 1\n", "cap.elp")), std::vector<std::string>{"Fz"});
    EXPECT_EQ(labels(read("Positions\nCz : 0 nan 90 5\nFz : 0 1 1\n", "cap.elc")),
              std::vector<std::string>{"Fz"});
    EXPECT_EQ(labels(read("Cz 1 nan 2 3 4\nFz 0 1 1\n", "cap.sfp")), std::vector<std::string>{"Fz"});
    // Comma-separated values are no decimal commas.
    EXPECT_EQ(read("Cz,0,0,1\nFz, 0.5, 1, 1\n", "cap.sfp").entries.size(), 2u);
    // Where fields are split at tabs only, a decimal comma leaves the row without a position.
    const File ced = read("labels\tX\tY\tZ\nCz\t0,5\t0\t1\nFz\t1\t0\t1\n", "cap.ced");
    EXPECT_EQ(labels(ced), std::vector<std::string>{"Fz"});
    EXPECT_EQ(ced.notes, std::vector<std::string>{"Row 1 has no position."});
    const File bids = read("name\tx\ty\tz\nCz\t0,5\t0\t1\nFz\t1\t0\t1\n", "electrodes.tsv");
    EXPECT_EQ(bids.notes, std::vector<std::string>{"Cz has no position (n/a) and is left out."});
    const File nan = read("Cz nan 0 1\nPz 0 inf 1\nFz 0 1 1\n", "cap.sfp");
    EXPECT_EQ(labels(nan), std::vector<std::string>{"Fz"});
    EXPECT_EQ(nan.notes, (std::vector<std::string>{"Line 1 has no position.", "Line 2 has no position."}));
    // Runs of separators count as one and the ends are trimmed, so no empty fields come out. A
    // format with optional blank cells cannot be split this way without shifting its columns.
    EXPECT_EQ(File::fields(" a,,b;c\t d "), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A number the C library reads but the geometry cannot use (a coordinate whose square overflows, a
// radius that overflows in degrees) is no position, in every format of coordinates: the record is
// left out with its format's note, as a "nan" is.
TEST(ElectrodePositionFileTest, CoordinatesTheGeometryCannotHoldAreNoPositions) {
    struct Case {
        const char* name;
        std::string text;
        std::string note;
    };
    // The largest double is about 1.8e308, so 1e308 is a valid number whose square is not, and
    // 1e200 squared is already 1e400. The T8 record in each text is good and shows that only the
    // bad one is dropped.
    const Case cases[] = {
        {"cap.loc", "1 0 1e308 Cz\n2 90 0.5 T8\n", "Line 1 has no position."},
        {"cap.ced", "labels\tX\tY\tZ\nCz\t0\t0\t1e308\nT8\t0\t-1\t0\n", "Row 1 has no position."},
        {"cap.xyz", "1 0 0 1e308 Cz\n2 0 -1 0 T8\n", "Line 1 has no position."},
        {"cap.sfp", "Cz 0 0 1e308\nT8 1 0 0\n", "Line 1 has no position."},
        {"cap.sfp", "Cz 1e200 1e200 0\nT8 1 0 0\n", "Line 1 has no position."},
        {"cap.txt", "Cz 0 0 1e308\nT8 1 0 0\n", "Line 1 has no position."},
        {"electrodes.tsv", "name\tx\ty\tz\nCz\t0\t0\t1e308\nT8\t1\t0\t0\n",
         "Cz has no position (n/a) and is left out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.text);
        const File f = read(c.text, c.name);
        EXPECT_EQ(labels(f), std::vector<std::string>{"T8"});
        EXPECT_EQ(f.notes, std::vector<std::string>{c.note});
    }
    // Kept apart from the table above because only the labels are checked for this format, not a
    // note.
    const File elc = read("Positions\nCz : 0 0 1e308\nT8 : 1 0 0\n", "cap.elc");
    EXPECT_EQ(labels(elc), std::vector<std::string>{"T8"});
}

TEST(ElectrodePositionFileTest, EeglabPolar) {
    // Dots round a label are padding and are removed: Fp1. gives Fp1 and ..Left ear gives Left
    // ear.
    const File f =
        read("# header\n\n1 -18 0.392 Fp1.\n1 0 0 Cz\n1 90 0.5 T8\n7 8\n1 90 0.5 ..Left ear\n1 0 0 Cz\n",
             "cap.loc");
    EXPECT_EQ(f.frame, Frame::spherical);
    EXPECT_EQ(labels(f), (std::vector<std::string>{"Fp1", "Cz", "T8", "Left ear", "Cz"}));
    // The angle turns from the nose towards the right ear, and the radius times 180 is the angle
    // down from the vertex. For Fp1, 0.392 x 180 is about 70.6 degrees, which gives x near -0.29
    // and y near 0.90. T8 at 90 and 0.5 comes out at (1, 0, 0).
    EXPECT_LT(f.entries[0].coordinate.x, 0);
    EXPECT_GT(f.entries[0].coordinate.y, 0.85);
    expectNear(f.entries[1].coordinate, 0, 0, 1);
    expectNear(f.entries[2].coordinate, 1, 0, 0);
    // Comment and blank lines are not counted: the record 7 8 is the sixth line of the text but
    // the fourth with content.
    EXPECT_EQ(f.notes, std::vector<std::string>{"Line 4 has no position."});
}

TEST(ElectrodePositionFileTest, EeglabCedAndXyz) {
    // The first two rows are split at tabs, so C z keeps its space and the empty Y cell stays in
    // its column, which leaves row 2 without a position. The last row has no tabs and is split at
    // spaces.
    const File ced = read(
        "Number\tlabels\ttheta\tradius\tX\tY\tZ\n"
        "1\tFp1\t-18\t0.39\t80\t26\t-10\n"
        "2\tC z\t0\t0\t0\t\t1\n"
        "3 Pz 0 0 -80 0 30\n",
        "cap.ced");
    EXPECT_EQ(ced.frame, Frame::rightAnteriorSuperior);
    EXPECT_EQ(labels(ced), (std::vector<std::string>{"Fp1", "Pz"}));
    // In the file X points to the nose and Y to the left ear, while the result has x to the right
    // and y to the front. So x = -Y and y = X, and (80, 26, -10) becomes (-26, 80, -10).
    expectNear(ced.entries[0].coordinate, -26, 80, -10);
    expectNear(ced.entries[1].coordinate, 0, -80, 30);
    EXPECT_EQ(ced.notes, std::vector<std::string>{"Row 2 has no position."});

    // The same turn of axes applies to .xyz. The label is everything after the three coordinates,
    // with the double space reduced to one.
    const File xyz = read("1 80 26 -10 Fp1\n2 0 0 1 Left  ear\n3 1 2\n", "cap.xyz");
    expectNear(xyz.entries[0].coordinate, -26, 80, -10);
    EXPECT_EQ(labels(xyz), (std::vector<std::string>{"Fp1", "Left ear"}));
    EXPECT_EQ(xyz.notes, std::vector<std::string>{"Line 3 has no position."});
}

TEST(ElectrodePositionFileTest, SfpElpAndTable) {
    const File sfp = read("Fp1 -27 83 -3\nLeft Ear -80 0 -40\nFp1 -27 83 -3\n", "cap.sfp");
    EXPECT_EQ(labels(sfp), (std::vector<std::string>{"Fp1", "Left Ear", "Fp1"}));  // duplicates kept
    expectNear(sfp.entries[0].coordinate, -27, 83, -3);

    // A leading type word and extra numbers after the two angles are ignored, so the first two
    // lines give equal entries. The third has no name and is left out.
    const File elp = read("EEG Fp1 -92 -72\nFp1 -92 -72 1 2\n1 2 3\n", "cap.elp");
    EXPECT_EQ(labels(elp), (std::vector<std::string>{"Fp1", "Fp1"}));
    EXPECT_EQ(elp.entries[0], elp.entries[1]);
    EXPECT_LT(elp.entries[0].coordinate.x, 0);
    EXPECT_GT(elp.entries[0].coordinate.y, 0);
    EXPECT_EQ(elp.notes, std::vector<std::string>{"Line 3 has no position."});

    const File table = read("name x y z\nFp1 0.1 0.9 0.2\n1 Fz 0.1 0.9 0.2 \n1 2 3\nOz 5\n", "cap.txt");
    EXPECT_EQ(table.frame, Frame::unknown);
    EXPECT_EQ(labels(table), (std::vector<std::string>{"Fp1", "Fz"}));
    expectNear(table.entries[1].coordinate, 0.1, 0.9, 0.2);
    EXPECT_EQ(table.notes, (std::vector<std::string>{"Line 4 has no name.", "Line 5 has no position."}));
    // Theta and Phi in the header make the table spherical; with x, y and z the frame stays
    // unknown. Theta 0 is the vertex, so Cz lands on (0, 0, 1).
    const File angles = read("Site Theta Phi\nFp1 -92 -72\nCz 0 0 1\n", "cap.txt");
    EXPECT_EQ(angles.frame, Frame::spherical);
    expectNear(angles.entries[1].coordinate, 0, 0, 1);
}

TEST(ElectrodePositionFileTest, AsaElc) {
    // Here positions and names stand in separate sections and are paired by order. The names may
    // share one line or have a line each.
    const std::string head =
        "# ASA\nNumberPositions= 3\nUnitPosition mm\nPositions\n1 2 3\n4 5 6\n7 8 9\nLabels\n";
    File f = read(head + "Fp1 Fp2 Cz\n", "cap.elc");
    EXPECT_EQ(f.frame, Frame::unknown);
    EXPECT_EQ(labels(f), (std::vector<std::string>{"Fp1", "Fp2", "Cz"}));
    expectNear(f.entries[2].coordinate, 7, 8, 9);  // millimetres stay
    EXPECT_TRUE(f.notes.empty());
    // With three positions and two labels, only the first two pairs are kept; the third position
    // has no name and is reported through the count.
    f = read(head + "Fp1\nFp2\n", "cap.elc");
    EXPECT_EQ(labels(f), (std::vector<std::string>{"Fp1", "Fp2"}));
    EXPECT_EQ(f.notes, std::vector<std::string>{"The file has 3 positions and 2 labels."});
    // A name before the colon makes the Labels section unnecessary, and the space before the colon
    // is optional.
    f = read("Positions\nFp1 : -29.4 83.9 -6.99\nLeft ear: 1 2 3\n", "cap.elc");
    EXPECT_EQ(labels(f), (std::vector<std::string>{"Fp1", "Left ear"}));
    EXPECT_TRUE(f.notes.empty());
}

TEST(ElectrodePositionFileTest, BrainVision) {
    // Wraps a body in one electrode element, so each case below differs only in its fields.
    const auto electrode = [](const std::string& body) { return "<Electrode>" + body + "</Electrode>"; };
    const std::string text = "<Electrodes>" +
                             electrode("<Name>Fp1</Name><Theta>-90</Theta><Phi>-72</Phi><Radius>1</Radius>") +
                             electrode("<Name>Gnd</Name><Theta>45</Theta><Phi>90</Phi><Radius>0</Radius>") +
                             electrode("<Name>X</Name><Theta>45</Theta>") +
                             electrode("<Name a=\"1\">Y</Name><Theta>1</Theta><Phi>2</Phi>") +
                             electrode("<Name>Cz</Name><Theta>nan</Theta><Phi>0</Phi>") + "</Electrodes>";
    const File f = read(text, "cap.bvef");
    ASSERT_EQ(labels(f), std::vector<std::string>{"Fp1"});
    // Theta -90 and phi -72 give x = sin(-90) cos(-72), about -0.31, and y = sin(-90) sin(-72),
    // about 0.95: front left, as expected for Fp1.
    EXPECT_LT(f.entries[0].coordinate.x, 0);
    EXPECT_GT(f.entries[0].coordinate.y, 0);
    // The numbers count every electrode in the file, including Gnd as the second. X lacks phi, and
    // the Name tag with an attribute is not read as a name, so both end up with the same note.
    EXPECT_EQ(f.notes,
              (std::vector<std::string>{"Gnd has no place on the head (radius 0) and is left out.",
                                        "Electrode 3 has no position.", "Electrode 4 has no position.",
                                        "Electrode 5 has no position."}));
    // The value is trimmed and may be empty; a missing end tag gives no value, which is not the
    // same as an empty one.
    EXPECT_EQ(File::xmlValue("A", "<A>\n  v \n</A>"), "v");
    EXPECT_EQ(File::xmlValue("A", "<A></A>"), "");
    EXPECT_FALSE(File::xmlValue("A", "<A>v"));
}

TEST(ElectrodePositionFileTest, BidsTsv) {
    // Columns are found by header name and split at tabs, so Fp 2 keeps its space and the type
    // column does no harm.
    const File f = read(
        "name\tx\ty\tz\ttype\n"
        "Fp1\tn/a\tn/a\tn/a\tEEG\n"
        "Fp 2\t1\t2\t3\tEEG\n"
        "Cz\t4\n"
        "Pz\t0\t0\t1\tEEG\n",
        "sub-01_electrodes.tsv");
    EXPECT_EQ(labels(f), (std::vector<std::string>{"Fp 2", "Pz"}));
    // Only the n/a row leaves a note; the Cz row, which is too short to reach y and z, is dropped
    // without one.
    EXPECT_EQ(f.notes, std::vector<std::string>{"Fp1 has no position (n/a) and is left out."});
    EXPECT_EQ(File::parseBIDSTSV("name\tx\ty\n").notes,
              std::vector<std::string>{"The header names no name, x, y and z."});
}

TEST(ElectrodePositionFileTest, Landmarks) {
    // The coordinates are left empty because only the labels matter here.
    std::vector<File::Entry> entries = {{"LPA", {}},    {"RPA", {}},     {"Nz", {}},     {"Fp1", {}},
                                        {"Nasion", {}}, {"LeftEar", {}}, {"fidT10", {}}, {"Cz", {}}};
    const auto kept = File::withoutLandmarks(entries);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].label, "Fp1");
    // Removes LPA and RPA from the list. Nz is now kept, so a name is not dropped for itself
    // alone: what else is in the list counts too.
    entries.erase(entries.begin(), entries.begin() + 2);
    EXPECT_EQ(File::withoutLandmarks(entries).front().label, "Nz");
}

TEST(ElectrodePositionFileTest, FileSizeIsCappedBeforeReading) {
    const auto folder = files::makePrivateTempDirectory("positions");
    const auto small = folder / "cap.sfp";
    std::ofstream(small) << "Cz 0 0 1\n";
    EXPECT_EQ(File::readFile(small).entries.size(), 1u);
    const auto big = folder / "big.sfp";
    {
        std::ofstream out(big);
        out << "Cz 0 0 1\n";
    }
    // Growing the file pads it with zero bytes, one more than the limit allows, without having to
    // write 8 MiB here.
    std::filesystem::resize_file(big, File::maximumFileBytes + 1);
    try {
        File::readFile(big);
        ADD_FAILURE();
    } catch (const ElectrodePositionFileError& e) {
        EXPECT_EQ(e.code(), ElectrodePositionFileError::Code::tooLarge);
        EXPECT_STREQ(e.what(),
                     "The file is too large to read: electrode position files can be at most 8 MiB.");
    }
    std::filesystem::resize_file(big, File::maximumFileBytes);  // at the limit: read
    // The limit itself is allowed, and the zero bytes after the first line add no entry.
    EXPECT_EQ(File::readFile(big).entries.size(), 1u);
    // A file that does not exist is reported with the same error type as a bad one, so callers
    // need to catch only that.
    EXPECT_THROW(File::readFile(folder / "missing.sfp"), ElectrodePositionFileError);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nevo
