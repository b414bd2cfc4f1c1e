// A look at the result widgets as the result screens show them: the count
// table of three formats, the code and class texts, the graph in bars and in
// curve mode and four history rows of the seeded results, in English,
// German, Chinese and Russian. Writes one PNG per language and page into the
// folder given as the first argument (default: widgets-results-look).
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "ResultsScene.h"
#include "codes/AlarmState.h"
#include "codes/CodeStandards.h"
#include "codes/CodeText.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TiledImage.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "resources/texts/Texts.h"
#include "widgets/Graph.h"
#include "widgets/detailed_counts.h"
#include "widgets/history_element.h"
#include "widgets/multicolour_text.h"
#include "widgets/sample_port_toggle.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

kit::Color code_colour(code::alarmstate s)
{
    switch (s) {
    case code::no_limit: return {255, 255, 255};
    case code::within: return {115, 255, 115};
    case code::warning: return {255, 255, 115};
    case code::alarm: return {255, 115, 115};
    default: return {128, 128, 128};
    }
}

// Limits that put the seeded result's values in every state.
std::array<uint8_t, 64> mixed_limits()
{
    std::array<uint8_t, 64> l;
    l.fill(0x80);
    l[0] = 18;
    l[8] = 21;  // ISO 4406 >4: lower 18, upper 21
    l[1] = 10;
    l[9] = 14;   // >6
    l[10] = 20;  // >14: upper only
    l[16] = 6;
    l[24] = 9;  // differential overall
    l[32] = 6;
    l[40] = 9;  // cumulative overall
    l[48] = 8;
    l[56] = 12;  // purity overall
    return l;
}

struct Page {
    results_test::ResultsScene scene{1024, 600};
    kit::Box background;
    kit::TiledImage tile;
    kit::Container detailArea;  // as on the main screen: 572 x 376, clips the graph
    detailed_counts counts[3];
    Graph bars;
    Graph curve;
    multicolour_text codeText[3];
    multicolour_text classText[3];
    history_element rows[4];
    sample_port_toggle ports;

    Page()
    {
        background.setPosition(0, 0, 1024, 600);
        background.setColor({0, 0, 0});
        scene.screen.add(background);
        tile.setBitmap(BitmapId::background_tile);
        tile.setPosition(0, 0, 1024, 600);
        scene.screen.add(tile);
    }
};

void fill_texts(multicolour_text& code, multicolour_text& cls, int32_t format, const MeasurementResult& r,
                const std::array<uint8_t, 64>& limits, ContaminationCodes& codes)
{
    compute_codes(codes, r.counts, uint32_t(format), false);
    code.clear();
    code_text(format, limits, codes, true, [&](const char* t, code::alarmstate s) { code.add(t, code_colour(s)); });
    cls.clear();
    class_text(limits, format, codes, true, "ABCDEF",
               [&](const char* t, code::alarmstate s) { cls.add(t, code_colour(s)); });
}

std::array<kit::Color, 8> channel_colours(int32_t format, const std::array<uint8_t, 64>& limits,
                                          const ContaminationCodes& codes)
{
    std::array<kit::Color, 8> c;
    for (int i = 0; i < 8; ++i) c[std::size_t(i)] = code_colour(code_alarm_state(format, limits, codes, i));
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : "widgets-results-look";
    state = DeviceState{};
    settings = DeviceSettings{};
    Model model;  // starts the simulated device: 64 seeded results
    const int32_t n = int32_t(result_history.size());
    for (int32_t i = 0; i < n && i < Model::history_list_size; ++i) model.history_indices()[std::size_t(i)] = n - 1 - i;
    model.set_history_index_count(n);
    // Seeded results carry no environment limits; give the newest ones some,
    // and one an invalid status, so that every colour shows.
    result_history[std::size_t(n - 1)].env_limits = {3000, 2000, 4000, 2500};
    result_history[std::size_t(n - 2)].env_limits = {-32768, -32768, 9000, 9000};
    result_history[std::size_t(n - 4)].status = 0;

    const struct {
        int language;
        const char* name;
    } languages[] = {{0, "en"}, {3, "de"}, {4, "cn"}, {7, "ru"}};
    const int32_t formats[3] = {2, 1, 9};  // count tables
    // The newest result of middling cleanliness shows the most colours.
    std::size_t shown_index = std::size_t(n - 1);
    for (std::size_t i = result_history.size(); i-- > 0;) {
        ContaminationCodes iso;
        compute_codes(iso, result_history[i].counts, 0, false);
        if (iso[0] >= 16 && iso[0] <= 19) {
            shown_index = i;
            break;
        }
    }
    const MeasurementResult& newest = result_history[shown_index];
    const auto limits = mixed_limits();

    for (const auto& lang : languages) {
        for (int pageNo = 0; pageNo < 3; ++pageNo) {
            auto page = std::make_unique<Page>();
            texts::set_language(lang.language);
            Page& p = *page;
            ContaminationCodes codes;
            // Left: three count tables side by side (page 0) or the graph in
            // bars for GOST and curve for ISO (page 1).
            if (pageNo == 0) {
                for (int t = 0; t < 3; ++t) {
                    detailed_counts& dc = p.counts[t];
                    dc.setXY(int16_t(236 * t), 200);
                    p.scene.screen.add(dc);
                    dc.initialize();
                    compute_codes(codes, newest.counts, uint32_t(formats[t]), false);
                    dc.counts = newest.counts;
                    dc.setFormat(formats[t]);
                    dc.setColours(channel_colours(formats[t], limits, codes));
                    dc.updateCounts();
                }
                p.ports.setXY(704, 290);
                p.scene.screen.add(p.ports);
                p.ports.initialize();
            } else {
                // The detail area of the main screen: 572 x 376, clipping the graph.
                p.detailArea.setPosition(0, 159, 572, 376);
                p.scene.screen.add(p.detailArea);
                Graph& g = pageNo == 1 ? p.curve : p.bars;
                const int32_t f = pageNo == 1 ? 0 : 2;
                compute_codes(codes, newest.counts, uint32_t(f), false);
                p.detailArea.add(g);
                g.showCodes(codes, f, pageNo == 1, channel_colours(f, limits, codes));
            }
            // Top left, as in the main screen's code panel: the code text and
            // below it the class text of one format per page.
            const int32_t textFormats[3] = {2, 1, 9};
            p.codeText[0].setSegmentText(TextId::code_segment);
            p.classText[0].setSegmentText(TextId::class_segment);
            p.codeText[0].setXY(4, 39);
            p.classText[0].setXY(4, 92);
            p.scene.screen.add(p.codeText[0]);
            p.scene.screen.add(p.classText[0]);
            fill_texts(p.codeText[0], p.classText[0], textFormats[pageNo], newest, limits, codes);
            // Right: four history rows as the main screen's list shows them.
            settings.display_flags = pageNo == 0 ? 4u : 5u;  // °C, then °F
            for (int r = 0; r < 4; ++r) {
                history_element& row = p.rows[r];
                row.setXY(598, int16_t(4 + 44 * r));
                p.scene.screen.add(row);
                row.initialize();
                row.update(int16_t(r));
                row.setTextAlpha(r == 1 ? 255 : 128);
            }
            p.scene.redraw();
            const std::string name = std::string("results-") + lang.name + "-" + std::to_string(pageNo);
            if (!p.scene.save(name, folder)) {
                std::fprintf(stderr, "cannot write %s/%s.png\n", folder.c_str(), name.c_str());
                return 1;
            }
        }
    }
    std::printf("written to %s\n", folder.c_str());
    return 0;
}
