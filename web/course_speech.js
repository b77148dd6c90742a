// The page's speech for the course (linked into algebra.js before the
// runtime): the browser's speech synthesis says each utterance the course
// hands over, one at a time (course_screen.js). The C++ half
// (platform/backends/web/speech.cpp) reaches it as Module.courseSpeech.
// Browsers speak only once the page has had a key or a click, so a screen
// said by itself before the first key is not heard.
//
// Test hook: Module.courseSpeech.spoken, every utterance's words in order.

(function () {
  const spoken = [];
  Module.courseSpeech = {
    spoken,
    speak(words) {
      spoken.push(words);
      courseScreen.speech.say(words);
    },
    stop: courseScreen.speech.stop,
    isSpeaking: courseScreen.speech.isSpeaking,
    // The course's language ("en", "es"): the voice of the words from now on.
    setLanguage: courseScreen.speech.setLanguage,
  };
})();
