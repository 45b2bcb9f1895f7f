/*
 * Turns each game event into one JSON object, built as a string and handed to Line, which writes
 * it with its newline. A null file_ means that the file did not open or is already closed, and
 * Line then drops the text. A failed write does not stop the game: it sets failed_, which is never
 * cleared, and Close reports it at the end.
 */
#include "TraceWriter.h"

namespace hokm::sim {

TraceWriter::TraceWriter(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

TraceWriter::~TraceWriter() { Close(); }

// May be called again: later calls, such as the destructor's, return the remembered result. A file
// that never opened also gives true, so check Ok() first.
bool TraceWriter::Close() {
    if (!file_) return !failed_;
    // Closing writes out what is still buffered, so a full disk may show only here. The pointer is
    // unusable even after a failed close, hence the reset.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

void TraceWriter::Line(const std::string& text) {
    if (!file_) return;
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) failed_ = true;
}

// Appends to out, so that the caller can nest the array in a larger object; no cards give [].
void TraceWriter::AppendCards(std::string& out, const std::vector<CardPtr>& cards) {
    out += '[';
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) out += ',';
        out += '"';
        out += cards[i]->GetSpriteName();
        out += '"';
    }
    out += ']';
}

void TraceWriter::OnGameStart(int rounds) { Line("{\"ev\":\"start\",\"rounds\":" + std::to_string(rounds) + "}"); }

void TraceWriter::OnDeal(int hakem, const std::vector<CardPtr>& deck,
                         const std::array<std::vector<CardPtr>, 4>& hands) {
    std::string out = "{\"ev\":\"deal\",\"hakem\":" + std::to_string(hakem) + ",\"deck\":";
    AppendCards(out, deck);
    out += ",\"hands\":[";
    for (std::size_t seat = 0; seat < hands.size(); ++seat) {
        if (seat) out += ',';
        AppendCards(out, hands[seat]);
    }
    out += "]}";
    Line(out);
}

void TraceWriter::OnHokm(Suit suit) { Line("{\"ev\":\"hokm\",\"suit\":\"" + std::string(SuitName(suit)) + "\"}"); }

void TraceWriter::OnPlay(int seat, const Card& card) {
    Line("{\"ev\":\"play\",\"seat\":" + std::to_string(seat) + ",\"card\":\"" + card.GetSpriteName() + "\"}");
}

void TraceWriter::OnTrick(int winner, int team1Tricks, int team2Tricks) {
    Line("{\"ev\":\"trick\",\"winner\":" + std::to_string(winner) + ",\"t1\":" + std::to_string(team1Tricks) +
         ",\"t2\":" + std::to_string(team2Tricks) + "}");
}

void TraceWriter::OnRound(const RoundResult& r) {
    Line("{\"ev\":\"round\",\"t1\":" + std::to_string(r.team1Tricks) + ",\"t2\":" + std::to_string(r.team2Tricks) +
         ",\"points\":" + std::to_string(r.points) + ",\"winner\":" + std::to_string(r.winner) +
         ",\"score1\":" + std::to_string(r.score1) + ",\"score2\":" + std::to_string(r.score2) +
         ",\"nextHakem\":" + std::to_string(r.nextHakem) + "}");
}

void TraceWriter::OnGame(int score1, int score2) {
    Line("{\"ev\":\"game\",\"score1\":" + std::to_string(score1) + ",\"score2\":" + std::to_string(score2) + "}");
}

}  // namespace hokm::sim
