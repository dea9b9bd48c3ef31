// Reads a GIFT file with gift-pegjs and prints its questions as JSON: each one's type,
// title and answers (text, whether it earns full marks, its weight, its feedback).
// Usage: node giftparse.js <node_modules folder> <file.gift>
const path = require("path");
const fs = require("fs");
const parser = require(path.join(process.argv[2], "gift-pegjs"));
const questions = parser.parse(fs.readFileSync(process.argv[3], "utf8"));
const text = (t) => (t && typeof t === "object" ? t.text : t);
console.log(JSON.stringify(questions.map((q) => ({
  type: q.type,
  title: q.title || "",
  stem: q.stem ? text(q.stem) : "",
  general: q.globalFeedback ? text(q.globalFeedback) : "",
  answers: (q.choices || []).map((c) => ({
    text: text(c.text),
    full: c.isCorrect && (c.weight === null || c.weight === 100),
    weight: c.weight,
    feedback: c.feedback ? text(c.feedback) : "",
  })),
}))));
