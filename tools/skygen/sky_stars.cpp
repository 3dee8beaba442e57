// stars.dat, starname.dat and greeklab.dat: the Hipparcos stars, their names and Greek letters.
#include "chart/greek_letters.h"
#include "sky_builder.h"

namespace skygen {

namespace {

// The IAU catalogue's spelling of the 24 Greek letters, alpha first, in the
// order of kGreekLetters.
const char* const kIauGreekIds[24] = {"alf", "bet", "gam", "del", "eps", "zet", "eta", "tet",
                                      "iot", "kap", "lam", "mu",  "nu",  "ksi", "omi", "pi",
                                      "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome"};

// The Symbol-face letters of the 24 Greek letters, alpha first.
const char kSymbolLetters[] = "abgdezhqiklmnxoprstufcyw";

}  // namespace

int GreekIndex(const std::string& designation) {
    if (designation.size() < 2) return -1;
    const auto c0 = static_cast<unsigned char>(designation[0]), c1 = static_cast<unsigned char>(designation[1]);
    if ((c0 & 0xE0) != 0xC0) return -1;
    const char32_t cp = char32_t((c0 & 0x1F) << 6 | (c1 & 0x3F));
    for (int i = 0; i < 24; ++i)
        if (ardow::kGreekLetters[std::size_t(i)].codePoint == cp) return i;
    return -1;
}

std::string GreekIdOf(const std::string& id, int* letterIndex) {
    std::string letters = id;
    while (!letters.empty() && std::isdigit(static_cast<unsigned char>(letters.back()))) letters.pop_back();
    *letterIndex = -1;
    for (int i = 0; i < 24; ++i)
        if (letters == kIauGreekIds[i]) {
            *letterIndex = i;
            return ardow::kGreekLetters[std::size_t(i)].abbreviation;
        }
    if (!id.empty() && letters.empty()) return std::to_string(std::stoi(id));
    return "";
}

void SkyBuilder::IndexStars() {
    for (const auto& s : src_.stars) byMag_.push_back(&s);
    std::sort(byMag_.begin(), byMag_.end(), BrighterFirst);
    if (byMag_.size() < std::size_t(ardow::kStarCount))
        throw SourceError("stars.6.json: " + std::to_string(byMag_.size()) + " stars, need " +
                          std::to_string(ardow::kStarCount));
    for (const auto* s : byMag_) {
        if (!byHip_.emplace(s->hip, s).second)
            throw SourceError("stars.6.json: HIP " + std::to_string(s->hip) + " appears twice");
        byGeo_[s->geo] = s;
    }
}

bool SkyBuilder::BrighterFirst(const HipStar* a, const HipStar* b) {
    return a->mag != b->mag ? a->mag < b->mag : a->hip < b->hip;
}

void SkyBuilder::BuildStars() {
    std::set<int> ends;
    for (const Stroke& s : strokes_) ends.insert({s.a->hip, s.b->hip});
    inDat_ = ends;
    const HipStar* faintestOther = nullptr;
    for (const auto* s : byMag_) {
        if (inDat_.size() == std::size_t(ardow::kStarCount)) break;
        if (inDat_.insert(s->hip).second) faintestOther = s;
    }
    if (inDat_.size() != std::size_t(ardow::kStarCount))
        throw SourceError("stars.6.json: " + std::to_string(inDat_.size()) + " stars for stars.dat, need " +
                          std::to_string(ardow::kStarCount));
    for (const auto* s : byMag_)
        if (inDat_.count(s->hip)) dat_.push_back(s);
    Bytes out;
    int conAgrees = 0, conKnown = 0;
    std::string conDiff;
    for (const HipStar* s : dat_) {
        ardow::StarRecord r;
        r.RA.set(StoredRA(s->pos.ra));
        r.Dec.set(s->pos.dec);
        r.Mag.set(s->mag);
        AppendRecord(out, r);
        if (!s->con.empty()) {
            ++conKnown;
            const char* con = ConstAbbrev[ConAt(s->pos, "stars.6.json")];
            if (s->con == con)
                ++conAgrees;
            else
                conDiff += Format(" HIP %d (%s, not %s);", s->hip, con, s->con.c_str());
        }
    }
    files_["stars.dat"] = out;
    int fainterEnds = 0;
    for (int hip : ends) fainterEnds += BrighterFirst(faintestOther, byHip_.at(hip)) ? 1 : 0;
    report_.Add("stars.dat",
                Format("%d of %zu Hipparcos stars (stars.6.json), V %.2f (HIP %d) to %.2f: the %zu ends of "
                       "the LINES.DAT strokes (%d of them fainter than every other star kept), then the "
                       "brightest others (ties by HIP number) down to V %.2f (HIP %d)",
                       ardow::kStarCount, byMag_.size(), dat_.front()->mag, dat_.front()->hip, dat_.back()->mag,
                       ends.size(), fainterEnds, faintestOther->mag, faintestOther->hip));
    report_.Add("stars.dat",
                Format("constellation by the boundaries agrees with starnames.json for %d of %d stars; "
                       "differs for:%s",
                       conAgrees, conKnown, conDiff.c_str()));
}

void SkyBuilder::BuildNamedStars() {
    struct Candidate {
        const HipStar* star;
        const IauName* iau;
    };
    std::vector<Candidate> candidates;
    int noHip = 0;
    for (const auto& n : src_.names) {
        const auto it = byHip_.find(n.hip);
        if (it == byHip_.end()) {
            ++noHip;
            continue;
        }
        candidates.push_back({it->second, &n});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.star->mag != b.star->mag ? a.star->mag < b.star->mag : a.star->hip < b.star->hip;
    });
    std::string tooLong, tooClose;
    std::set<std::string> names;
    for (const auto& c : candidates) {
        if (named_.size() == std::size_t(ardow::kNamedStarCount)) break;
        const std::string& name = c.iau->name;
        bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return ch >= ' ' && ch < 127; });
        if (name.size() > 15 || !ascii) {
            tooLong += " " + name;
            continue;
        }
        const auto close = std::find_if(named_.begin(), named_.end(), [&](const NamedStar& n) {
            return skygeo::Separation(n.star->pos, c.star->pos) < 1.0L / 60.0L;
        });
        if (close != named_.end()) {
            tooClose += " " + name + " (beside " + close->iau->name + ")";
            continue;
        }
        if (!names.insert(name).second) continue;
        NamedStar n{c.star, c.iau, ConAt(c.star->pos, "starname " + name), -1, ""};
        n.greekId = GreekIdOf(c.iau->id, &n.letter);
        named_.push_back(n);
    }
    if (named_.size() < std::size_t(ardow::kNamedStarCount))
        throw SourceError("IAU-CSN.txt: " + std::to_string(named_.size()) +
                          " named stars found among the stars of stars.6.json, need " +
                          std::to_string(ardow::kNamedStarCount));
    Bytes out;
    int conDiffers = 0, inDat = 0, noGreekId = 0, letterDiffers = 0, farFromIau = 0;
    long double worst = 0;
    std::string conDiff;
    for (const auto& n : named_) {
        ardow::NamedStarRecord r;
        r.RA.set(StoredRA(n.star->pos.ra));
        r.Dec.set(n.star->pos.dec);
        r.Mag.set(n.star->mag);
        r.Con = uint8_t(n.con);
        r.Name.assign(n.iau->name);
        r.GreekId.assign(n.greekId);
        AppendRecord(out, r);
        if (n.iau->con != ConstAbbrev[n.con]) {
            ++conDiffers;
            conDiff += " " + n.iau->name;
        }
        inDat += inDat_.count(n.star->hip) ? 1 : 0;
        noGreekId += n.greekId.empty() ? 1 : 0;
        if (n.letter >= 0 && GreekIndex(n.star->bayer) != n.letter) ++letterDiffers;
        const long double sep = skygeo::Separation(n.star->pos, n.iau->pos);
        worst = std::max(worst, sep);
        farFromIau += sep > 1.0L / 60.0L ? 1 : 0;
    }
    files_["starname.dat"] = out;
    report_.Add("starname.dat",
                Format("%d brightest IAU-named stars, V %.2f (%s) to %.2f (%s); %d IAU names without a "
                       "star in stars.6.json; %d of them also in stars.dat",
                       ardow::kNamedStarCount, named_.front().star->mag, named_.front().iau->name.c_str(),
                       named_.back().star->mag, named_.back().iau->name.c_str(), noHip, inDat));
    report_.Add("starname.dat",
                "left out, name over 15 characters or not plain ASCII:" + (tooLong.empty() ? " none" : tooLong) +
                    "; left out, within 1' of a brighter named star:" + (tooClose.empty() ? " none" : tooClose));
    report_.Add("starname.dat",
                Format("constellation by the boundaries differs from the IAU catalogue for %d%s; "
                       "Hipparcos position differs from the IAU catalogue's by more than 1' for %d "
                       "(largest %.2f'); GreekId empty for %d; Bayer letter differs from "
                       "starnames.json for %d",
                       conDiffers, conDiff.c_str(), farFromIau, double(Arcmin(worst)), noGreekId, letterDiffers));
}

void SkyBuilder::BuildGreekLabels() {
    Bytes out;
    int count = 0, lettered = 0;
    double faintest = 0;
    for (const HipStar* s : dat_) {
        const int letter = GreekIndex(s->bayer);
        if (letter < 0) continue;
        ++lettered;
        if (count == ardow::kGreekLabelCount) continue;
        ardow::GreekLabelRecord r;
        r.RA.set(StoredRA(s->pos.ra));
        r.Dec.set(s->pos.dec);
        r.Letter = kSymbolLetters[letter];
        AppendRecord(out, r);
        faintest = s->mag;
        ++count;
    }
    if (count < ardow::kGreekLabelCount)
        throw SourceError("starnames.json: " + std::to_string(count) +
                          " stars of stars.dat have a Bayer letter, need " +
                          std::to_string(ardow::kGreekLabelCount));
    files_["greeklab.dat"] = out;
    report_.Add("greeklab.dat", Format("%d of the %d stars of stars.dat with a Greek Bayer letter, down to V %.2f",
                                       count, lettered, faintest));
}

}  // namespace skygen
