'use strict';
// A player's question file: 141-byte records as they are, or a CSV or Aiken file packed by
// the question tool (compiled to WebAssembly, loaded when first needed) with its problems
// reported as the tool words them.
const QuestionFiles = {
  RECORD_LENGTH: 141,
  tool: null,

  async convert(name, bytes) {
    if (/\.dat$/i.test(name)) {
      if (bytes.length === 0 || bytes.length % QuestionFiles.RECORD_LENGTH !== 0) {
        return {records: null,
                problems: `${name}: ${bytes.length} bytes is not a whole number of ` +
                          `${QuestionFiles.RECORD_LENGTH}-byte records`};
      }
      return {records: bytes, problems: ''};
    }
    return QuestionFiles.pack(name, bytes);
  },

  async pack(name, bytes) {
    if (!QuestionFiles.tool) {
      QuestionFiles.tool = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'quorvane-questions-web.js';
        script.onload = () => resolve();
        script.onerror = reject;
        document.head.appendChild(script);
      });
    }
    await QuestionFiles.tool;
    const messages = [];
    const tool = await createQuestionTool({
      print: text => messages.push(text),
      printErr: text => messages.push(text),
    });
    const input = name.replace(/[^A-Za-z0-9._-]/g, '_');
    tool.FS.writeFile(input, bytes);
    let status;
    try {
      status = tool.callMain(['pack', input, '/KELDAR.DAT']);
    } catch (error) {
      status = error && typeof error.status === 'number' ? error.status : 1;
    }
    const problems = messages.join('\n');
    if (status !== 0 || !tool.FS.analyzePath('/KELDAR.DAT').exists) {
      return {records: null, problems: problems || `${name}: not a question file`};
    }
    // Emscripten's umask() reports a mask that leaves the tool's new file without permissions.
    tool.FS.chmod('/KELDAR.DAT', 0o644);
    return {records: tool.FS.readFile('/KELDAR.DAT'), problems};
  },
};
