// The page's speech for the course (linked into algebra.js before the
// runtime): the browser's speech synthesis says each utterance the course
// hands over, one at a time. The C++ half (platform/backends/web_speech.cpp)
// reaches it as Module.courseSpeech. A browser without speech synthesis is
// silent. Browsers speak only once the page has had a key or a click, so
// a screen said by itself before the first key is not heard.
//
// Test hook: Module.courseSpeech.spoken, every utterance's words in order.

(function () {
  const speech = {
    spoken: [],
    speak(words) {
      const synthesis = window.speechSynthesis;
      speech.spoken.push(words);
      if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return;
      synthesis.cancel();
      if (words === '') return;
      const utterance = new SpeechSynthesisUtterance(words);
      utterance.lang = 'en-US';
      synthesis.speak(utterance);
    },
    stop() {
      if (window.speechSynthesis) window.speechSynthesis.cancel();
    },
    isSpeaking() {
      const synthesis = window.speechSynthesis;
      return Boolean(synthesis && (synthesis.speaking || synthesis.pending));
    },
  };
  Module.courseSpeech = speech;
})();
