import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './app/App';
import { API_BASE_URL } from './config';
import './styles/app.css';

// The first line of every run's log says which service this build talks to.
console.info(`Signal service: ${API_BASE_URL}`);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
