// The bodies of the privacy policy and the terms of use, written over the build's links: without a
// support address the contact line is left out, without a website the "Links" section.
#include "settings/LegalDocuments.h"

namespace nevo::legal {

namespace {

// Builds the head that both documents share: the title line, the effective date and, if there is
// one, the contact line. The date is printed exactly as it is passed in. Each document hands over
// its own, so one can be revised without touching the other. The result ends with a blank line, so
// a body can be appended directly.
std::string opening(AppLegalDocument document, std::string_view date, const LegalLinks& links) {
    // The title is turned into a std::string first, which makes every following `+` a string
    // concatenation.
    std::string text = "# " + std::string(title(document)) +
                       " for EEG Nevoscan\n\nEffective Date: " + std::string(date) + "\n\n";
    // The contact line brings its own blank line with it, so leaving it out does not leave a gap
    // between the date and the body.
    if (links.hasSupport()) text += "Contact: " + links.supportAddress + "\n\n";
    return text;
}

// Returns an empty string without a website, so both callers can append the result without a test
// of their own. Otherwise it starts with a line break: the bodies end with a single one, and the
// two together make the blank line before the heading.
std::string linksSection(AppLegalDocument document, const LegalLinks& links) {
    // This test has to come before the page addresses are built. Their results are dereferenced
    // below without a check, which relies on a website being set whenever that code is reached.
    if (!links.hasWebsite()) return {};
    // Both lines are prepared before either is used, because their order depends on the document.
    const std::string privacy = "Privacy Policy: " + *privacyPageURL(links) + "\n";
    const std::string terms = "Terms of Use: " + *termsPageURL(links) + "\n";
    // A document names its own page first: the privacy policy lists privacy and then terms, the
    // terms of use list terms and then privacy. The support page comes last in both.
    return "\n## Links\n\n" +
           (document == AppLegalDocument::privacyPolicy ? privacy + terms : terms + privacy) +
           "Support: " + *supportPageURL(links) + "\n";
}

// How to reach the developer, as this build allows.
std::string writeToUs(const LegalLinks& links) {
    // This is a fragment that finishes a sentence about deletion on request, so both versions
    // start in lower case and have no full stop; the caller adds it. The second version keeps the
    // sentence complete in a build without a support address.
    return links.hasSupport() ? "by writing to " + links.supportAddress
                              : "through the contact the developer gives";
}

// Puts the policy together from the shared opening, the fixed body and the links section. The
// links change the text in three places: the contact line, the sentence on deletion requests and
// the section at the end. The rest reads the same in every build. The statements are plain text
// that nothing here checks against the program, so a change to what is stored, where it is stored
// or what the feedback form sends has to be carried into the wording by hand.
std::string privacyPolicy(const LegalLinks& links) {
    // The opening has to come first, since everything after it is appended to this string.
    std::string text = opening(AppLegalDocument::privacyPolicy, "2026.11.24", links);
    // Neighbouring string literals are joined with nothing between them, so each piece that stops
    // in mid-sentence carries its own space at the end; without it two words would run together. A
    // piece holding only a line break makes the blank line between paragraphs. The contact phrase
    // in the middle is a std::string, which is what allows the `+` on both sides of it, as two
    // plain literals cannot be added. List entries end with a semicolon and the last one with a
    // full stop, so a new entry fits best before the last.
    text +=
        "EEG Nevoscan is a local-first EDF / EDF+ and BDF / BDF+ research and education tool for "
        "non-clinical signal inspection and local review of EEG and iEEG recordings. It is not designed for "
        "diagnosis, treatment, clinical monitoring, emergency use, seizure detection, medical reporting or "
        "decision support. This policy says what the application does with your data.\n"
        "\n"
        "## Local-first processing and storage\n"
        "\n"
        "Nothing of your data is uploaded to developer servers by default. The application processes and "
        "keeps on your computer:\n"
        "\n"
        "- imported recordings and the local copies it makes of them;\n"
        "- EDF+ / BDF+ files converted on your computer from CSV files (the CSV file itself is not kept);\n"
        "- anonymised recording identifiers, display names and research notes;\n"
        "- annotations and drawings;\n"
        "- electrode positions: a built-in BioSemi or EGI HydroCel layout, or positions read from a position "
        "file you import, kept with that file's name;\n"
        "- analysis results;\n"
        "- preprocessing runs with their bad-channel checks and decisions, bad stretches and ICA results;\n"
        "- parameter presets, Saved Windows, and workspace and project metadata;\n"
        "- exported files;\n"
        "- De-identified EDF Copy files, in which the patient and recording identification and the start "
        "date and time are replaced with anonymous values, identifying channel labels are renamed, "
        "transducer and prefiltering texts are blanked and flagged annotation texts are redacted or removed; "
        "automatic checks cannot find every name written in free text, so review such text yourself;\n"
        "- current-view files and Research Handoff files, which record the data range and the one data "
        "source they were made from.\n"
        "\n"
        "These files stay on your computer. Printing goes only to the printer or PDF file you choose in the "
        "print dialog. The generated .py and .m loader files are static artefacts with relative paths; the "
        "application never runs them and never uses them to download code. Channel labels, annotations and "
        "other free text can still be sensitive. You decide what happens to every file you import, create, "
        "export, share or delete.\n"
        "\n"
        "## Support and feedback\n"
        "\n"
        "When you write to the developer, what you write is used to answer you. The Send Feedback form sends "
        "exactly four items to the feedback service this build is set up with, which forwards them by "
        "e-mail: your contact e-mail, your message, the system version (the name and version of your "
        "operating system) and the device model (the model name your computer reports, for example "
        "\"ThinkPad X1 Carbon Gen 11\"). The form shows the last two before sending and sends them only with "
        "your feedback. A build that is not set up with a feedback service sends nothing.\n"
        "\n"
        "The application version, build number, time stamps, workspace data, recording metadata, results, "
        "exports, recordings and attachments are never part of it. Feedback is used for support, debugging "
        "and product feedback only, never for tracking, advertising or sale. Please leave names, patient "
        "identifiers, recordings and health information out of your messages.\n"
        "\n"
        "## Tracking, advertising, and data sale\n"
        "\n"
        "The application does no advertising tracking, contains no advertising or analytics kits, has no "
        "developer-operated cloud sync and sells no personal data.\n"
        "\n"
        "## Deleting data\n"
        "\n"
        "The application keeps its data in a folder named \"EEG Nevoscan\" in your user data folder (usually "
        "~/.local/share) and its settings in your user configuration folder (usually ~/.config). "
        "Uninstalling the application leaves both folders; delete them yourself to remove its data. Files "
        "you exported elsewhere are deleted where you stored them. Content you sent to the developer is "
        "deleted on request, " +
        writeToUs(links) +
        ".\n"
        "\n"
        "## Children\n"
        "\n"
        "The application is not directed to children. It is meant for users who can lawfully manage the "
        "recordings they import.\n";
    // The links section goes after the last paragraph and adds nothing when the build has no
    // website.
    return text + linksSection(AppLegalDocument::privacyPolicy, links);
}

// Puts the terms together in the same three steps as the policy. Here the links reach only the
// opening and the closing section, so the body is one fixed text. Some statements also appear in
// the policy, among them local storage and the system version and device model sent with feedback;
// when one of these changes, both documents need the edit, and the short facts of the compact
// privacy page may need it too.
std::string termsOfUse(const LegalLinks& links) {
    // The terms carry their own effective date, independent of the policy's.
    std::string text = opening(AppLegalDocument::termsOfUse, "2026.12.04", links);
    // The body is a single joined literal, so the spacing rule of the policy's text applies here
    // as well. The paragraph on relative power describes a calculation done elsewhere: if 1 of a
    // total of 10 lies between 0.1 and 0.5 Hz, the bands together reach at most 0.9. The quoted
    // licence asks that its notice, conditions and disclaimer be reproduced with binary copies, so
    // that passage must keep its wording. The library list is typed by hand and does not follow
    // the build, so adding or dropping a library means editing it.
    text +=
        "These terms govern your use of EEG Nevoscan. By using the application you accept them.\n"
        "\n"
        "## Intended use\n"
        "\n"
        "EEG Nevoscan is for research, education and non-clinical inspection of EDF / EDF+ and BDF / BDF+ "
        "recordings, including recordings converted from CSV files on your computer. It is not a medical "
        "device. Never use it as the sole basis of a clinical decision.\n"
        "\n"
        "## User responsibility for recordings\n"
        "\n"
        "- Lawful use, the rights to the recordings, consent, de-identification and ethical approvals are "
        "your responsibility.\n"
        "- Keep personal data out of names, notes, exports and workspace content.\n"
        "- You answer for what you type into Send Feedback, which also sends the system version and device "
        "model that the form shows.\n"
        "- Do not put health information into support messages.\n"
        "\n"
        "## Research and educational outputs\n"
        "\n"
        "Analyses, preprocessing, scalp maps, metrics, excluded windows, provenance and exports are research "
        "outputs, not clinical findings.\n"
        "\n"
        "- The viewer's high-pass, low-pass, notch and downsample controls and the amplitude scale are "
        "display previews. They never reach analyses, exports or Research Handoffs, which use the native "
        "unfiltered samples. To analyse a prepared signal, choose a saved preprocessing run as the data "
        "source.\n"
        "- Relative band power is a band's absolute power divided by the total power over all positive "
        "frequencies up to the Nyquist frequency, so relative powers do not sum to one. The infraslow band "
        "(0.016 to 0.1 Hz) comes before delta (0.5 to 4 Hz), 0.1 to 0.5 Hz belongs to no band, and infraslow "
        "power is valid only for DC-coupled recordings.\n"
        "- Handoff packages, scripts, README, disclaimer and warning files are for research and handoff "
        "only.\n"
        "- Suggested bad channels, bad stretches and ICA components are rules of thumb; nothing is applied "
        "until you confirm it.\n"
        "\n"
        "There is no guarantee that a file parses or converts, that metadata are complete or that results "
        "are free of errors.\n"
        "\n"
        "## Local-first storage\n"
        "\n"
        "Everything stays on your computer by default. Backups and access to your computer are your "
        "responsibility.\n"
        "\n"
        "## This desktop application\n"
        "\n"
        "EEG Nevoscan is provided as is, without warranty of any kind, to the extent the law allows. It is "
        "not distributed through an application store, and no store licence applies to it. It downloads and "
        "installs no updates by itself.\n"
        "\n"
        "## Notices\n"
        "\n"
        "The built-in electrode layouts for BioSemi ABC caps (16, 32, 64, 128, 160 and 256 electrodes) and "
        "EGI HydroCel Geodesic Sensor Nets (32, 64, 128 and 256 channels) are positions from the standard "
        "montage files distributed with MNE-Python, which took the HydroCel files from the electrode "
        "templates of the FieldTrip toolbox. The makers and their trademarks are named only to say where the "
        "positions come from.\n"
        "\n"
        "MNE-Python is published under the BSD 3-Clause licence:\n"
        "\n"
        "Copyright (c) 2010-2016, MNE-Python Developers. All rights reserved.\n"
        "\n"
        "Redistribution and use in source and binary forms, with or without modification, are permitted "
        "provided that the following conditions are met:\n"
        "\n"
        "1. Redistributions of source code must retain the above copyright notice, this list of conditions "
        "and the following disclaimer.\n"
        "\n"
        "2. Redistributions in binary form must reproduce the above copyright notice, this list of "
        "conditions and the following disclaimer in the documentation and/or other materials provided with "
        "the distribution.\n"
        "\n"
        "3. Neither the name of the MNE Developers nor the names of its contributors may be used to endorse "
        "or promote products derived from this software without specific prior written permission.\n"
        "\n"
        "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\" AND ANY EXPRESS OR "
        "IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND "
        "FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR "
        "CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL "
        "DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE, "
        "DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER "
        "IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT "
        "OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.\n"
        "\n"
        "The application also uses these libraries, each under its own licence:\n"
        "\n"
        "- Qt 6 (its Core, GUI, QML, Quick, Quick Controls and SVG modules), under the GNU Lesser General "
        "Public License version 3;\n"
        "- OpenSSL (its cryptography library), under the Apache License 2.0;\n"
        "- FFTW 3, under the GNU General Public License version 2 or later;\n"
        "- Cairo, under the GNU Lesser General Public License version 2.1 or the Mozilla Public License "
        "1.1;\n"
        "- ICU, under the Unicode License;\n"
        "- JSON for Modern C++ (nlohmann/json), under the MIT License;\n"
        "- Eigen, under the Mozilla Public License 2.0.\n";
    // As in the policy, the links close the document. They follow the library list, whose last
    // entry ends with one line break, so the section's own leading break gives the blank line.
    return text + linksSection(AppLegalDocument::termsOfUse, links);
}

}  // namespace

// The entry point of this code; the helpers above are local to it. The text is built afresh on
// every call and returned by value, so the caller owns it and changed links show up on the next
// call.
std::string bodyText(AppLegalDocument document, const LegalLinks& links) {
    // Every value other than the privacy policy gets the terms of use. A further kind of document
    // would therefore show the terms until it has a branch of its own, and with no switch here the
    // compiler would not point that out.
    return document == AppLegalDocument::privacyPolicy ? privacyPolicy(links) : termsOfUse(links);
}

}  // namespace nevo::legal
